#pragma once

#include "platform/eventlooprelay.h"
#include "platform/sleepwatch.h"

#include <QString>

#include <chrono>

/// Hears systemd-logind's PrepareForSleep(false), sent when the computer has
/// woken up, on the system bus.
/// https://www.freedesktop.org/software/systemd/man/org.freedesktop.login1.html
///
/// It listens on a thread of its own with a private connection whose every
/// step has a deadline, so a stuck or missing system bus never holds the event
/// loop. Without a bus it tries again after a minute, then less and less
/// often; meanwhile the clock still notices a wake-up by the wall clock's jump.
class LogindSleepWatch final : public ISleepWatch {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds Retry{60};

    explicit LogindSleepWatch(QString systemAddress, QObject *parent = nullptr);
    ~LogindSleepWatch() override;

    /// Starts listening.
    void start();

private:
    QString m_systemAddress;
    EventLoopRelay m_relay{this};
};
