#pragma once

#include "platform/eventlooprelay.h"
#include "platform/notifier.h"

#include <QObject>

#include <chrono>

/// org.freedesktop.Notifications on the session bus, with the program's icon
/// and no sound; the notice stays until the user dismisses it.
/// (freedesktop.org's "Desktop Notifications" interface, version 1.2).
///
/// Each notice goes out from a thread of its own and every wait on the bus
/// lasts at most `answerWithin`, so a stuck bus never holds the event loop;
/// a watchdog on the event loop's side gives up on a thread that overruns
/// anyway (a socket that never accepts blocks in connect()). Given up on, the
/// notice is not sent afterwards.
class DesktopNotifier final : public QObject, public INotifier {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultAnswerTime{5000};

    /// `sessionAddress`: empty when there is no session bus.
    explicit DesktopNotifier(QString sessionAddress,
                             std::chrono::milliseconds answerWithin = DefaultAnswerTime,
                             QObject *parent = nullptr);
    ~DesktopNotifier() override;

    void notify(const DesktopNotice &notice, Done done) override;

    /// The Notify call for `notice`: app name, replaces id, icon, summary,
    /// body (escaped: servers may read it as markup), actions, hints, expiry.
    static QVariantList notifyArguments(const DesktopNotice &notice);

private:
    QString m_sessionAddress;
    std::chrono::milliseconds m_answerWithin;
    EventLoopRelay m_relay{this};
};
