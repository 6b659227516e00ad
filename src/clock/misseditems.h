#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

struct Schedule;

/// What came due while the clock was not counting the seconds and so did
/// not run: the daily alarm and the scheduled shutdown. Nothing is run late;
/// the user is told instead. The hourly chime is never listed.
struct MissedItems {
    /// Why the seconds went uncounted.
    enum class Gap {
        Sleep,   ///< the computer slept (or the wall clock jumped forward)
        Stopped, ///< the clock was not running: only a dropped one-off shutdown is listed
    };
    Gap gap = Gap::Sleep;
    std::optional<QTime> alarm; ///< the daily alarm's time of day
    QString alarmMessage;
    std::optional<QTime> shutdown; ///< the scheduled shutdown's time of day
    /// True: a one-off shutdown, now switched off; false: it runs at its next time.
    bool shutdownCancelled = false;

    bool any() const { return alarm || shutdown; }
    friend bool operator==(const MissedItems &, const MissedItems &) = default;
};

/// What `schedule` made due strictly after `after` and strictly before
/// `before`, two whole seconds; nothing when `before` is not later.
MissedItems missedBetween(const Schedule &schedule, const QDateTime &after,
                          const QDateTime &before);

/// The notice that tells the user: a short summary and one line per item.
struct MissedNotice {
    QString summary;
    QStringList lines;
    friend bool operator==(const MissedNotice &, const MissedNotice &) = default;
};
MissedNotice missedNotice(const MissedItems &items);
