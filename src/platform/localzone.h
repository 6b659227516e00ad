#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

/// The local time zone, read once and read again when it changes, instead
/// of looked up on every local-time conversion.
///
/// With no TZ in the environment the C library checks the zone file (a
/// stat of /etc/localtime) on every conversion, and Qt converts several
/// times a second. With TZ set to ":<zone file>" it reads the file once.
/// On a change of the zone file the zone is read again, so a new zone, or
/// new rules for it, show from the next conversion on. Changes between
/// summer and winter time need nothing: they are in the zone's data. A TZ
/// set by the user is left alone; programs we start get the environment
/// without the TZ set here (see childEnvironmentTz()).
///
/// Only the zone file itself is watched (inotify, not following it: it is
/// usually a symbolic link that is replaced, not written) and the file it
/// resolves to (the zone's data, replaced when the zone's rules are updated),
/// so writes elsewhere in its folder cost nothing. While the zone file is
/// missing, its folder is watched until it is back.
class LocalZone : public QObject {
    Q_OBJECT
public:
    explicit LocalZone(const QString &zoneFile = QStringLiteral("/etc/localtime"),
                       QObject *parent = nullptr);
    ~LocalZone() override;

    /// Reads the zone file again now.
    void reread();
    /// True while TZ in the environment was set by a LocalZone, not by the
    /// user: programs started from here should not inherit it.
    static bool ownsTz();

signals:
    /// The zone file or the file it resolves to changed; the zone has been read again.
    void changed();

private:
    /// Watches the zone file, what it resolves to, or (while it is missing)
    /// its folder, in place of what was watched before. False when nothing
    /// could be watched.
    bool watch();
    void onEvents();

    QString m_zoneFile;
    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    QList<int> m_watches;
    bool m_kept = false;
};
