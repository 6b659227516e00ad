#include "platform/localzone.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cstdlib>
#include <ctime>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// The value of TZ while a LocalZone keeps the zone; empty when it does not.
QByteArray &ownTz()
{
    static QByteArray value;
    return value;
}

// A file replaced (renamed over, removed) or written in place.
constexpr uint32_t FileEvents =
    IN_ATTRIB | IN_CLOSE_WRITE | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
} // namespace

LocalZone::LocalZone(const QString &zoneFile, QObject *parent)
    : QObject(parent), m_zoneFile(zoneFile)
{
    if (qEnvironmentVariableIsSet("TZ"))
        return; // the user's choice, read once by the C library already
    if (!QCoreApplication::instance())
        return; // no event loop to hear of a change: the C library keeps looking
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without a watch a change would go unseen: then the C library keeps
    // checking the file itself.
    if (m_inotify < 0 || !watch()) {
        if (m_inotify >= 0)
            close(m_inotify);
        m_inotify = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalZone::onEvents);
    ownTz() = ':' + QFile::encodeName(zoneFile);
    qputenv("TZ", ownTz());
    tzset();
    m_kept = true;
}

LocalZone::~LocalZone()
{
    if (m_inotify >= 0) {
        delete m_notifier;
        close(m_inotify);
    }
    if (m_kept && qgetenv("TZ") == ownTz()) {
        qunsetenv("TZ");
        ownTz().clear();
        tzset();
    }
}

bool LocalZone::ownsTz()
{
    return !ownTz().isEmpty() && qgetenv("TZ") == ownTz();
}

void LocalZone::reread()
{
    if (!m_kept)
        return;
    // The C library reads a zone file again only when TZ names another one:
    // the default zone for a moment, then ours again. Either read checks
    // the file and reads it only when it is another file or was changed.
    qunsetenv("TZ");
    tzset();
    qputenv("TZ", ownTz());
    tzset();
    emit changed();
}

bool LocalZone::watch()
{
    for (const int wd : std::as_const(m_watches))
        inotify_rm_watch(m_inotify, wd);
    m_watches.clear();
    const QByteArray path = QFile::encodeName(m_zoneFile);
    const auto add = [this](const QByteArray &file, uint32_t events) {
        const int wd = inotify_add_watch(m_inotify, file.constData(), events);
        if (wd >= 0)
            m_watches << wd;
        return wd >= 0;
    };
    // The file itself: a link replaced, or a plain file written or replaced.
    if (add(path, FileEvents | IN_DONT_FOLLOW)) {
        // A replaced file, or a link that now points elsewhere, is another
        // file: each change sets the watches afresh, on the file it resolves to now.
        const QString target = QFileInfo(m_zoneFile).canonicalFilePath();
        if (!target.isEmpty() && target != QFileInfo(m_zoneFile).absoluteFilePath())
            add(QFile::encodeName(target), FileEvents);
        return true;
    }
    // Missing for a moment (removed, then made again): its folder shows it coming.
    return add(QFile::encodeName(QFileInfo(m_zoneFile).absolutePath()),
               IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
}

void LocalZone::onEvents()
{
    alignas(inotify_event) char buffer[4096];
    bool relevant = false;
    const QByteArray name = QFile::encodeName(QFileInfo(m_zoneFile).fileName());
    for (;;) {
        const ssize_t n = read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // In the folder, only the zone file's own name counts.
            if (event->len == 0 || name == event->name)
                relevant = relevant || !(event->mask & IN_IGNORED);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!relevant)
        return;
    watch();
    reread();
}
