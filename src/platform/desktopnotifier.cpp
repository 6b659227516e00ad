#include "platform/desktopnotifier.h"

#include "platform/busclient.h"

#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <system_error>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long past its last wait's deadline the event loop lets the thread run
// before giving up on it.
constexpr std::chrono::milliseconds WatchdogGrace{1500};

/// One notice, shared by its thread and the event loop.
struct NoticeJob {
    std::atomic<bool> givenUp{false};
    std::atomic<bool> finished{false};
};

bool send(const QString &address, const QVariantList &arguments,
          std::chrono::milliseconds answerWithin, const NoticeJob &job)
{
    if (address.isEmpty())
        return false;
    const auto within = [answerWithin] { return SteadyClock::now() + answerWithin; };
    BusClient bus;
    if (!bus.open(address, within()).ok() || job.givenUp)
        return false;
    const BusCall call{QStringLiteral("org.freedesktop.Notifications"),
                       QStringLiteral("/org/freedesktop/Notifications"),
                       QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"),
                       arguments};
    return bus.call(call, within()).ok();
}

} // namespace

DesktopNotifier::DesktopNotifier(QString sessionAddress, std::chrono::milliseconds answerWithin,
                                 QObject *parent)
    : QObject(parent), m_sessionAddress(std::move(sessionAddress)), m_answerWithin(answerWithin)
{
}

DesktopNotifier::~DesktopNotifier()
{
    m_relay.detach();
}

QVariantList DesktopNotifier::notifyArguments(const DesktopNotice &notice)
{
    QVariantMap hints;
    hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("zirvel"));
    // Servers that show markup read "<", ">" and "&" in the body as markup.
    QString body = notice.body.toHtmlEscaped();
    return {QStringLiteral("Zirvel"),
            0u,
            QStringLiteral("zirvel"),
            notice.summary,
            body,
            QStringList(),
            hints,
            0}; // never expires: it waits for the user
}

void DesktopNotifier::notify(const DesktopNotice &notice, Done done)
{
    auto job = std::make_shared<NoticeJob>();
    auto finish = std::make_shared<Done>(std::move(done));
    // Runs once, on the event loop: from the thread's answer or the watchdog.
    const auto report = [job, finish](bool shown) {
        if (job->finished.exchange(true))
            return;
        (*finish)(shown);
    };
    try {
        // Detached: a thread stuck in connect() must not hold up the end of the program.
        std::thread([job, report, relay = m_relay, address = m_sessionAddress,
                     arguments = notifyArguments(notice), t = m_answerWithin] {
            const bool shown = send(address, arguments, t, *job);
            relay.post([report, shown] { report(shown); });
        }).detach();
    } catch (const std::system_error &) {
        QTimer::singleShot(0, this, [report] { report(false); });
        return;
    }
    // The open and the call each wait at most answerWithin.
    QTimer::singleShot(2 * m_answerWithin + WatchdogGrace, this, [job, report] {
        job->givenUp = true;
        report(false);
    });
}
