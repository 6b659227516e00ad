/*
 * Turns the stored feature settings into a schedule and, on each clock tick, decides which
 * shutdown warning, shutdown, hourly chime and alarm came due in the whole seconds since the
 * previous tick. Schedule::read builds the schedule, and dueAt, shutdownGoneBy and nextShutdown
 * answer questions about a single second. DueCheck::check walks the seconds, rereads the schedule
 * whenever the store's revision changes, and reports a long gap through missedBetween. Every
 * firing is recorded by date and time of day, so a second seen again after the clock goes back
 * does not fire twice.
 */
#include "clock/duecheck.h"

#include "settings/alarmsettings.h"
#include "settings/chimesettings.h"
#include "settings/shutdownsettings.h"
#include "time/wholesecond.h"

#include <QTimeZone>

// The shutdown fields stay empty unless the shutdown is on, so an empty shutdownAt means "not
// armed". noPrompt is copied either way. The alarm fields follow the same rule.
Schedule Schedule::read(const SettingsStore &store)
{
    Schedule s;
    s.hourlyChime = ChimeSettings::read(store);
    const ShutdownSettings::State shutdown = ShutdownSettings::read(store);
    s.noPrompt = shutdown.noPrompt;
    if (shutdown.on) {
        s.shutdownAt = shutdown.time;
        s.shutdownOnce = !shutdown.daily;
        s.shutdownDay = shutdown.day;
    }
    if (const AlarmSettings::State alarm = AlarmSettings::read(store); alarm.on) {
        s.alarmAt = alarm.time;
        s.alarmMessage = alarm.message;
    }
    return s;
}

DueActions Schedule::dueAt(QDate date, QTime second) const
{
    DueActions due;
    // A shutdown with a day fires only on that day; one without a day fires at its time every day.
    // The time must match the whole second exactly.
    if (shutdownAt && *shutdownAt == second && (!shutdownDay || *shutdownDay == date)) {
        due.shutdown = true;
        due.noPrompt = noPrompt;
    }
    due.chime = hourlyChime && second.minute() == 0 && second.second() == 0;
    due.alarm = alarmAt && *alarmAt == second;
    return due;
}

// Only a one-off with both a day and a time can be gone by. For a day of the 5th at 08:00, a check
// at 08:00:00 on the 5th gives false (the moment is due, not past), and 08:00:01 gives true.
bool Schedule::shutdownGoneBy(QDate date, QTime second) const
{
    if (!shutdownOnce || !shutdownDay || !shutdownAt)
        return false;
    return *shutdownDay < date || (*shutdownDay == date && *shutdownAt < second);
}

std::optional<QDateTime> Schedule::nextShutdown(const QDateTime &second) const
{
    if (!shutdownAt)
        return std::nullopt;
    // A dated moment is returned until it passes, then nothing. A daily time at 23:00 looked up
    // from 23:30 gives 23:00 on the next day.
    if (shutdownDay) {
        const QDateTime moment(*shutdownDay, *shutdownAt, second.timeZone());
        return moment >= second ? std::optional(moment) : std::nullopt;
    }
    const QDateTime today(second.date(), *shutdownAt, second.timeZone());
    return today >= second ? today
                           : QDateTime(second.date().addDays(1), *shutdownAt, second.timeZone());
}

DueCheck::DueCheck(const SettingsStore &store) : m_store(store) {}

DueActions DueCheck::check(const QDateTime &now)
{
    // Whole seconds since the epoch, so all ticks within one second compare equal.
    const qint64 current = now.toMSecsSinceEpoch() / 1000;
    if (m_last == current)
        return {}; // this second was evaluated already

    // Late by a few seconds: evaluate the skipped ones too. A first tick, a
    // long gap or a clock set back: only the current second.
    const qint64 skipped = m_last ? current - *m_last - 1 : -1;
    // For example, with m_last at 100 and current at 103, skipped is 2 and seconds 101 to 103 are
    // evaluated. On a first check skipped is -1, and after the clock goes back it is negative;
    // either way only current is evaluated.
    const qint64 first = (skipped >= 0 && skipped <= MaxSkippedSeconds) ? *m_last + 1 : current;
    const bool firstCheck = !m_last;
    const bool longGap = skipped > MaxSkippedSeconds; // the seconds after m_last went uncounted
    m_last = current;

    const QDate yesterday = now.date().addDays(-1);
    // Claims older than yesterday are dropped. Keeping yesterday's claims means a clock set back
    // across midnight still finds them.
    m_fired.removeIf([yesterday](const Fired &f) { return f.date < yesterday; });

    // The revision starts empty, so the first check always reads the schedule. The cached next
    // shutdown is dropped because its moment may have changed.
    if (m_scheduleRevision != m_store.revision()) {
        m_schedule = Schedule::read(m_store);
        m_scheduleRevision = m_store.revision();
        m_next.reset();
    }
    const Schedule &schedule = m_schedule;
    DueActions result;
    const QDateTime nowSecond = wholeSecond(now);
    if (longGap) {
        // The interval starts at m_last's second and ends at now's second, both excluded. The
        // current second is evaluated by the loop, not reported as missed.
        result.missed = missedBetween(schedule, nowSecond.addSecs(-skipped - 1), nowSecond);
    } else if (firstCheck && schedule.shutdownGoneBy(now.date(), nowSecond.time())) {
        // The first check: a one-off whose moment passed while the clock was not running.
        result.missed.gap = MissedItems::Gap::Stopped;
        result.missed.shutdown = schedule.shutdownAt;
        result.missed.shutdownCancelled = true;
    }
    for (qint64 s = first; s <= current; ++s) {
        // The current second uses now itself. Earlier seconds are offsets from it, so their date
        // and time follow now's time zone.
        const QDateTime at = s == current ? now : now.addSecs(s - current);
        const QDate date = at.date();
        const QTime time = wholeSecond(at.time());
        // The warning counts down to the moment itself: it opens a minute
        // before, or at once with the seconds left when there are fewer.
        if (schedule.shutdownAt && !schedule.noPrompt) {
            // The warning is claimed under the moment's own date and time, so it opens once per
            // moment. For a shutdown at 22:00:00 armed at 21:59:30, left is 30. At the moment
            // itself left can be 0 if nothing claimed it earlier.
            if (const NextShutdown &next = nextShutdown(at, date, time, s); next.moment) {
                const qint64 left = next.seconds - s;
                if (left <= WarningSeconds &&
                    claim(Action::Warning, next.moment->date(), next.moment->time())) {
                    result.warningSeconds = int(left);
                    result.warningFor = *next.moment;
                }
            }
        }
        // Checked for the first evaluated second only. A one-off whose moment falls inside this
        // batch is handled by the firing branch below.
        if (s == first && schedule.shutdownGoneBy(date, time))
            result.disarmShutdown = true;
        const DueActions due = schedule.dueAt(date, time);
        if (due.shutdown && claim(Action::Shutdown, date, time)) {
            result.shutdown = true;
            result.noPrompt = due.noPrompt;
            // Only a one-off is switched off after firing; a daily shutdown stays armed.
            result.disarmShutdown = schedule.shutdownOnce;
        }
        if (due.chime && claim(Action::Chime, date, time))
            result.chime = true;
        if (due.alarm && claim(Action::Alarm, date, time))
            result.alarm = true;
    }
    return result;
}

const DueCheck::NextShutdown &DueCheck::nextShutdown(const QDateTime &at, QDate date, QTime time,
                                                     qint64 second)
{
    // Looked up again only on another day, once the moment has passed, or
    // with the clock set back; in between, each second costs a subtraction.
    if (!m_next || m_next->day != date || second < m_next->from ||
        (m_next->moment && second > m_next->seconds)) {
        NextShutdown next;
        next.day = date;
        next.from = second;
        next.moment = m_schedule.nextShutdown(QDateTime(date, time, at.timeZone()));
        // With no moment, seconds is 0 and is never read, because callers check moment first.
        next.seconds = next.moment ? next.moment->toSecsSinceEpoch() : 0;
        m_next = next;
    }
    return *m_next;
}

bool DueCheck::claim(Action action, QDate date, QTime time)
{
    const Fired fired{action, date, time};
    // A linear search; the daily pruning keeps the list short.
    if (m_fired.contains(fired))
        return false;
    m_fired.append(fired);
    return true;
}
