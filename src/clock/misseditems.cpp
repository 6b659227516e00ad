/*
 * Works out which alarm and shutdown times fell inside a gap the clock skipped, and turns that
 * into a translated summary and lines for the user. missedBetween checks each armed item against
 * the open interval. missedNotice picks the summary by which items are present and writes one line
 * per item; the shutdown's line says why it did not run and whether it was switched off.
 */
#include "clock/misseditems.h"

#include "clock/duecheck.h"
#include "language/language.h"

#include <QTimeZone>

namespace {

/// True when the daily `time` comes at least once strictly between the two
/// moments.
bool comesBetween(QTime time, const QDateTime &after, const QDateTime &before)
{
    // More than a day apart means every daily time falls inside, so there is no need to walk the
    // days.
    if (after.secsTo(before) > 24 * 3600)
        return true;
    // Tries the time on each calendar day from after's date to before's date. With after at Monday
    // 23:50, before at Tuesday 00:10 and a time of 00:05, Tuesday's 00:05 falls between, so the
    // result is true.
    for (QDate day = after.date(); day <= before.date(); day = day.addDays(1)) {
        const QDateTime moment(day, time, after.timeZone());
        if (moment > after && moment < before)
            return true;
    }
    return false;
}

QString hoursAndMinutes(QTime time)
{
    // Seconds are dropped from the displayed time.
    return time.toString(QStringLiteral("hh:mm"));
}

} // namespace

MissedItems missedBetween(const Schedule &schedule, const QDateTime &after, const QDateTime &before)
{
    MissedItems missed;
    // An empty or reversed interval reports nothing.
    if (before <= after)
        return missed;
    if (schedule.alarmAt && comesBetween(*schedule.alarmAt, after, before)) {
        missed.alarm = schedule.alarmAt;
        missed.alarmMessage = schedule.alarmMessage;
    }
    if (schedule.shutdownAt) {
        if (schedule.shutdownDay) {
            // A dated shutdown counts only at its single moment. It is reported as cancelled only
            // when it is a one-off.
            const QDateTime moment(*schedule.shutdownDay, *schedule.shutdownAt, after.timeZone());
            if (moment > after && moment < before) {
                missed.shutdown = schedule.shutdownAt;
                missed.shutdownCancelled = schedule.shutdownOnce;
            }
        } else if (comesBetween(*schedule.shutdownAt, after, before)) {
            // Daily, or a one-off stored without its day: it still runs at
            // its next time.
            missed.shutdown = schedule.shutdownAt;
        }
    }
    return missed;
}

MissedNotice missedNotice(const MissedItems &items)
{
    MissedNotice notice;
    // With neither item present, the summary and the lines both stay empty.
    if (items.alarm && items.shutdown)
        notice.summary = Language::translate("MissedNotice", "错过的闹钟和定时关机");
    else if (items.alarm)
        notice.summary = Language::translate("MissedNotice", "错过的闹钟");
    else if (items.shutdown)
        notice.summary = Language::translate("MissedNotice", "未执行的定时关机");

    if (items.alarm) {
        // simplified() collapses runs of whitespace. A message that is blank after that gives the
        // line without a message.
        const QString message = items.alarmMessage.simplified();
        notice.lines << (message.isEmpty()
                             ? Language::translate("MissedNotice", "错过的闹钟：%1")
                                   .arg(hoursAndMinutes(*items.alarm))
                             : Language::translate("MissedNotice", "错过的闹钟：%1 %2")
                                   .arg(hoursAndMinutes(*items.alarm), message));
    }
    if (items.shutdown) {
        // The gap kind picks the reason, and shutdownCancelled picks the outcome.
        const QString reason = items.gap == MissedItems::Gap::Sleep
                                   ? Language::translate("MissedNotice", "计算机处于睡眠状态")
                                   : Language::translate("MissedNotice", "时钟当时没有运行");
        const QString outcome = items.shutdownCancelled
                                    ? Language::translate("MissedNotice", "已取消")
                                    : Language::translate("MissedNotice", "下次照常执行");
        notice.lines << Language::translate("MissedNotice", "定时关机 %1 未执行（%2），%3")
                            .arg(hoursAndMinutes(*items.shutdown), reason, outcome);
    }
    return notice;
}
