/*
 * Tests a due-time checker by writing settings into a settings file in a temporary folder, then
 * feeding it simulated clock ticks and comparing a text log of what each tick fired against
 * expected lists. Tick lists are segments of one-second steps, so a gap, a late tick or a clock
 * set back is a jump between segments. Each data-driven test calls setUp before simulate, and
 * simulate builds one DueCheck that lives through every segment of that run. Whenever a tick asks
 * for the one-off shutdown to be disarmed, simulate switches it off in the store, as the scheduler
 * does, so later ticks see it off. The single-case tests at the end call check and restart
 * directly on their own DueCheck.
 */
#include "clock/duecheck.h"
#include "savesettings.h"
#include "settings/shutdownsettings.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// The expected "d<n>" day offsets and the rows' timerdate values are written relative to this day,
// so they must stay in step with it.
const QDate Day0(2026, 3, 2);

/// A wall-clock time of the test days. UTC has no daylight saving, so the
/// tables read as plain clock times (and run without time-zone lookups).
QDateTime at(int day, const char *time, int ms = 20)
{
    // The format needs a two-digit hour, so callers write "07:05:00", not "7:05:00". For example,
    // at(1, "07:05:00") gives the next day at 07:05:00.020. Rows that model late ticks pass 400 to
    // 900 ms instead of the default 20.
    return QDateTime(Day0.addDays(day), QTime::fromString(QString::fromLatin1(time), "HH:mm:ss"),
                     QTimeZone::utc())
        .addMSecs(ms);
}

/// Ticks a little after each second boundary, from `from` to `to` inclusive;
/// a run of ticks is one segment, so a test reads as its gaps and jumps.
using Ticks = QList<std::pair<QDateTime, QDateTime>>;

// Only the bounds are stored; simulate expands them, so a day-long segment costs nothing until it
// runs.
Ticks everySecond(const QDateTime &from, const QDateTime &to)
{
    return {{from, to}};
}

// A segment whose start and end are equal gives exactly one tick, so chaining these models ticks
// that come at irregular times.
Ticks once(const QDateTime &t)
{
    return {{t, t}};
}

// wholeDays(1) covers 00:00:00.020 through 23:59:59.020, which is 86,400 ticks.
Ticks wholeDays(int days)
{
    return everySecond(at(0, "00:00:00"), at(days - 1, "23:59:59"));
}

} // namespace

class tst_DueCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Replaced on every setUp, so each test must call setUp before it builds a DueCheck or runs
    // simulate on *store.
    std::unique_ptr<SettingsStore> store;

    void setUp(const QStringList &settings)
    {
        // The file is removed before the new store opens it, so that a row does not find keys that
        // an earlier row saved, such as chkImedClose.
        QFile::remove(dir.filePath("Zirvel.conf"));
        store = std::make_unique<SettingsStore>(dir.filePath("Zirvel.conf"));
        saveSettings(*store, settings);
    }

    /// What fires on each tick, as "d<day> HH:mm:ss action": the day (from
    /// `first`) and time of the tick that fired it. A one-off shutdown is
    /// switched off as the scheduler does it.
    QStringList simulate(const Ticks &ticks, QDate first = Day0)
    {
        // A new checker for each run, so no state carries over between rows. Within one run, a
        // forward jump between segments reads as a gap and a backward jump as the clock being set
        // back.
        DueCheck check(*store);
        QStringList fired;
        for (const auto &[from, to] : ticks) {
            // The loop includes the end tick. addSecs keeps the millisecond offset, so
            // 07:04:59.600 steps to 07:05:00.600.
            for (QDateTime now = from; now <= to; now = now.addSecs(1)) {
                const DueActions due = check.check(now);
                // The tick is recorded before the disarm is applied, so "disarm" is logged at the
                // tick that asked for it.
                record(fired, now, due, first);
                if (due.disarmShutdown)
                    ShutdownSettings(*store).setOn(false);
            }
        }
        return fired;
    }

    static void record(QStringList &fired, const QDateTime &now, const DueActions &due, QDate first)
    {
        // A tick with nothing due adds no line, so the expected lists hold only the seconds where
        // something happened.
        if (!due.any())
            return;
        // With first as the test day, a tick at at(1, "07:05:00") is prefixed "d1 07:05:00 ".
        const QString when = QStringLiteral("d%1 %2 ")
                                 .arg(first.daysTo(now.date()))
                                 .arg(now.time().toString("HH:mm:ss"));
        // Entries are written in a fixed order (warning, shutdown, chime, alarm, disarm, missed),
        // and the expected lists depend on it. The warning is tested for presence, not for being
        // non-zero, so a warning with no seconds left still logs "warning(0)".
        if (due.warningSeconds)
            fired << when + QStringLiteral("warning(%1)").arg(*due.warningSeconds);
        // The no-prompt flag is printed as 0 or 1.
        if (due.shutdown)
            fired << when + QStringLiteral("shutdown(%1)").arg(int(due.noPrompt));
        if (due.chime)
            fired << when + "chime";
        if (due.alarm)
            fired << when + "alarm";
        if (due.disarmShutdown)
            fired << when + "disarm";
        if (due.missed.any())
            fired << when + missed(due.missed);
    }

    /// "missed(alarm 07:05 message, shutdown 22:30 cancelled, sleep)".
    static QString missed(const MissedItems &m)
    {
        QStringList parts;
        // The message is appended even when it is empty, which leaves "alarm 07:05 " with a
        // trailing space before the comma, as in the rows that set no prompt.
        if (m.alarm)
            parts << QStringLiteral("alarm %1 %2").arg(m.alarm->toString("HH:mm"), m.alarmMessage);
        if (m.shutdown)
            parts << QStringLiteral("shutdown %1 %2")
                         .arg(m.shutdown->toString("HH:mm"),
                              m.shutdownCancelled ? "cancelled" : "kept");
        // The gap kind is always the last part. Any value other than Sleep prints "stopped".
        parts << (m.gap == MissedItems::Gap::Sleep ? "sleep" : "stopped");
        return QStringLiteral("missed(%1)").arg(parts.join(", "));
    }

    static QStringList hourlyChimes()
    {
        QStringList chimes;
        // Width 2 with '0' fill turns hour 7 into "07", matching the log's HH format.
        for (int h = 0; h < 24; ++h)
            chimes << QStringLiteral("d0 %1:00:00 chime").arg(h, 2, 10, QLatin1Char('0'));
        return chimes;
    }

private slots:
    // Every row writes its settings file inside this folder, so nothing can run if the folder was
    // not created.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void firesAtTheStoredSeconds_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QStringList>("expected");

        // The empty store is checked at every second of a whole day, including each full hour and
        // midnight.
        QTest::newRow("empty store: nothing, all day")
            << QStringList() << wholeDays(1) << QStringList();
        QTest::newRow("alarm armed: 7:05:00 every day")
            << QStringList{"chkyntimer=0", "itimer=7:05:00"}
            << everySecond(at(0, "06:00:00"), at(0, "08:00:00")) +
                   everySecond(at(1, "07:00:00"), at(1, "07:10:00"))
            << QStringList{"d0 07:05:00 alarm", "d1 07:05:00 alarm"};
        const Ticks around705 = everySecond(at(0, "07:04:00"), at(0, "07:06:00"));
        QTest::newRow("alarm armed by default (no chkyntimer)")
            << QStringList{"itimer=07:05:00"} << around705 << QStringList{"d0 07:05:00 alarm"};
        QTest::newRow("alarm off: never")
            << QStringList{"chkyntimer=1", "itimer=7:05:00"} << around705 << QStringList();
        // The ticks cross midnight, so an empty time that was read as 00:00:00 would show up as an
        // alarm.
        QTest::newRow("alarm on without a time: not even at midnight")
            << QStringList{"chkyntimer=0", "itimer="}
            << everySecond(at(0, "23:59:00"), at(1, "00:01:00")) << QStringList();
        // "7:5" has no seconds, so it is not a valid stored time and never fires.
        QTest::newRow("alarm time that is not a time: never")
            << QStringList{"chkyntimer=0", "itimer=7:5"} << around705 << QStringList();
        QTest::newRow("chime: each full hour only")
            << QStringList{"chkinttime=1"} << wholeDays(1) << hourlyChimes();
        QTest::newRow("shutdown armed: 22:30:00 only")
            << QStringList{"chkopenclose=1", "chkclosetime=1", "timer=22:30:00", "chkImedClose=1"}
            << everySecond(at(0, "21:30:00"), at(0, "23:30:00"))
            << QStringList{"d0 22:30:00 shutdown(1)"};
        // Without chkImedClose, the first tick already falls inside the warning minute, so the
        // warning shows the 2 seconds left until 22:30:00, and shutdown(0) shows that a prompt is
        // wanted.
        QTest::newRow("shutdown hands on the no-prompt flag")
            << QStringList{"chkopenclose=1", "chkclosetime=1", "timer=22:30:00"}
            << everySecond(at(0, "22:29:58"), at(0, "22:30:02"))
            << QStringList{"d0 22:29:58 warning(2)", "d0 22:30:00 shutdown(0)"};
        QTest::newRow("shutdown not armed: never")
            << QStringList{"chkopenclose=0", "timer=22:30:00"}
            << everySecond(at(0, "22:29:00"), at(0, "22:31:00")) << QStringList();
        // The daily flag is set, so the stored day does not limit it and it fires on both days.
        QTest::newRow("daily shutdown: every day")
            << QStringList{"chkopenclose=1", "chkclosetime=1", "timer=22:30:00",
                           "timerdate=2026-03-02"}
            << everySecond(at(0, "22:29:00"), at(0, "22:31:00")) +
                   everySecond(at(1, "22:29:00"), at(1, "22:31:00"))
            << QStringList{"d0 22:29:00 warning(60)", "d0 22:30:00 shutdown(0)",
                           "d1 22:29:00 warning(60)", "d1 22:30:00 shutdown(0)"};
        QTest::newRow("alarm and chime together at 8:00:00")
            << QStringList{"chkinttime=1", "itimer=8:00:00"}
            << everySecond(at(0, "07:59:58"), at(0, "08:00:02"))
            << QStringList{"d0 08:00:00 chime", "d0 08:00:00 alarm"};
        // The first tick is one second before the shared time, so the warning shows 1. At 08:00:00
        // the log order follows record, not the order of the settings.
        QTest::newRow("all three in one second")
            << QStringList{"chkinttime=1", "itimer=8:00:00", "chkopenclose=1", "chkclosetime=1",
                           "timer=8:00:00"}
            << everySecond(at(0, "07:59:59"), at(0, "08:00:01"))
            << QStringList{"d0 07:59:59 warning(1)", "d0 08:00:00 shutdown(0)", "d0 08:00:00 chime",
                           "d0 08:00:00 alarm"};
    }
    void firesAtTheStoredSeconds()
    {
        QFETCH(QStringList, settings);
        QFETCH(Ticks, ticks);
        QFETCH(QStringList, expected);
        setUp(settings);
        QCOMPARE(simulate(ticks), expected);
    }

    // A shutdown that is not daily fires once, on its day, and is then
    // switched off; one whose day has gone by is switched off unfired.
    void oneOffShutdown_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QStringList>("expected");
        // chkclosetime=0 makes the shutdown a one-off rather than a daily one.
        const QStringList oneOff{"chkopenclose=1", "chkclosetime=0", "timer=22:30:00"};
        const Ticks twoEvenings = everySecond(at(0, "22:29:00"), at(0, "22:31:00")) +
                                  everySecond(at(1, "22:29:00"), at(1, "22:31:00"));

        QTest::newRow("set for today: today only")
            << oneOff + QStringList{"timerdate=2026-03-02"} << twoEvenings
            << QStringList{"d0 22:29:00 warning(60)", "d0 22:30:00 shutdown(0)",
                           "d0 22:30:00 disarm"};
        QTest::newRow("set for tomorrow: not today")
            << oneOff + QStringList{"timerdate=2026-03-03"} << twoEvenings
            << QStringList{"d1 22:29:00 warning(60)", "d1 22:30:00 shutdown(0)",
                           "d1 22:30:00 disarm"};
        // The stored day is before the first tick, so the first tick disarms it and reports it.
        // The gap is "stopped" rather than "sleep" because there was no earlier tick.
        QTest::newRow("its day gone by: switched off at the first tick")
            << oneOff + QStringList{"timerdate=2026-03-01"} << twoEvenings
            << QStringList{"d0 22:29:00 disarm",
                           "d0 22:29:00 missed(shutdown 22:30 cancelled, stopped)"};
        // The first tick comes one second after its time, on its own day. A first tick looks only
        // at its own second, so the shutdown is dropped without firing.
        QTest::newRow("its time gone by today: switched off at the first tick")
            << oneOff + QStringList{"timerdate=2026-03-02"}
            << everySecond(at(0, "22:30:01"), at(0, "22:31:00")) +
                   everySecond(at(1, "22:29:00"), at(1, "22:31:00"))
            << QStringList{"d0 22:30:01 disarm",
                           "d0 22:30:01 missed(shutdown 22:30 cancelled, stopped)"};
        // The ticks are four seconds apart, with three whole seconds skipped, which is within the
        // catch-up range, so the shutdown fires late at 22:30:02.
        QTest::newRow("caught up after a late tick")
            << oneOff + QStringList{"timerdate=2026-03-02"}
            << once(at(0, "22:29:58")) + once(at(0, "22:30:02"))
            << QStringList{"d0 22:29:58 warning(2)", "d0 22:30:02 shutdown(0)",
                           "d0 22:30:02 disarm"};
        QTest::newRow("no day stored: its next time, then off")
            << oneOff << twoEvenings
            << QStringList{"d0 22:29:00 warning(60)", "d0 22:30:00 shutdown(0)",
                           "d0 22:30:00 disarm"};
        QTest::newRow("a day that is not a date: as if none was stored")
            << oneOff + QStringList{"timerdate=soon"} << twoEvenings
            << QStringList{"d0 22:29:00 warning(60)", "d0 22:30:00 shutdown(0)",
                           "d0 22:30:00 disarm"};
        // The off switch wins over a day that has already passed: nothing is disarmed or reported.
        QTest::newRow("switched off: nothing, not even a disarm")
            << QStringList{"chkopenclose=0", "chkclosetime=0", "timer=22:30:00",
                           "timerdate=2026-03-01"}
            << twoEvenings << QStringList();
        QTest::newRow("no time: nothing")
            << QStringList{"chkopenclose=1", "chkclosetime=0", "timer=", "timerdate=2026-03-02"}
            << twoEvenings << QStringList();
    }
    void oneOffShutdown()
    {
        QFETCH(QStringList, settings);
        QFETCH(Ticks, ticks);
        QFETCH(QStringList, expected);
        setUp(settings);
        QCOMPARE(simulate(ticks), expected);
    }

    // The power request goes out at the stated second: the warning opens a
    // minute before it and counts down to it; set later than that, the
    // warning opens at once with the seconds left.
    void warningCountsDownToTheStatedSecond_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QStringList>("expected");
        const QStringList daily{"chkopenclose=1", "chkclosetime=1", "timer=0:00:30"};

        // For a daily 0:00:30, the warning opens 60 seconds earlier, at 23:59:30 of the previous
        // day.
        QTest::newRow("a minute before, across midnight")
            << daily << everySecond(at(0, "23:58:00"), at(1, "00:01:00"))
            << QStringList{"d0 23:59:30 warning(60)", "d1 00:00:30 shutdown(0)"};
        QTest::newRow("started within the minute: the seconds left")
            << daily << everySecond(at(1, "00:00:10"), at(1, "00:00:40"))
            << QStringList{"d1 00:00:10 warning(20)", "d1 00:00:30 shutdown(0)"};
        // With 0 seconds left, the warning and the shutdown come in the same tick.
        QTest::newRow("started on the second itself: at once, 0 left")
            << daily << everySecond(at(1, "00:00:30"), at(1, "00:00:40"))
            << QStringList{"d1 00:00:30 warning(0)", "d1 00:00:30 shutdown(0)"};
        // chkImedClose=1 leaves out the warning, and only the request comes, at the stated second.
        QTest::newRow("without asking: no warning, the request at the second")
            << daily + QStringList{"chkImedClose=1"}
            << everySecond(at(0, "23:58:00"), at(1, "00:01:00"))
            << QStringList{"d1 00:00:30 shutdown(1)"};
        QTest::newRow("a one-off for tomorrow: no warning today")
            << QStringList{"chkopenclose=1", "chkclosetime=0", "timer=0:00:30",
                           "timerdate=2026-03-04"}
            << everySecond(at(1, "00:00:00"), at(1, "00:01:00")) << QStringList();
        // The second segment jumps back to 23:59:50, which is again inside the warning minute, yet
        // only the first warning is logged. The shutdown still comes once, at 00:00:30.
        QTest::newRow("the clock set back inside the minute: one warning")
            << daily
            << everySecond(at(1, "00:00:00"), at(1, "00:00:10")) +
                   everySecond(at(0, "23:59:50"), at(1, "00:00:40"))
            << QStringList{"d1 00:00:00 warning(30)", "d1 00:00:30 shutdown(0)"};
    }
    void warningCountsDownToTheStatedSecond()
    {
        QFETCH(QStringList, settings);
        QFETCH(Ticks, ticks);
        QFETCH(QStringList, expected);
        setUp(settings);
        QCOMPARE(simulate(ticks), expected);
    }

    void irregularTicks_data()
    {
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QStringList>("expected");
        const Ticks before = everySecond(at(0, "07:04:55"), at(0, "07:04:58"));

        // The 07:05:00 second is skipped between 07:04:59.020 and 07:05:01.520, and it is caught
        // up at 07:05:01.
        QTest::newRow("a tick 1.5 s late still fires")
            << before + once(at(0, "07:04:59")) + once(at(0, "07:05:01", 520)) +
                   everySecond(at(0, "07:05:02"), at(0, "07:05:05"))
            << QStringList{"d0 07:05:01 alarm"};
        // From 07:04:58 to 07:05:03 the skipped seconds are :59, :00, :01 and :02. The 900 ms does
        // not count, because only whole seconds are compared.
        QTest::newRow("four seconds skipped: caught up")
            << before + once(at(0, "07:05:03", 900)) << QStringList{"d0 07:05:03 alarm"};
        QTest::newRow("five seconds skipped: caught up")
            << before + once(at(0, "07:05:04", 900)) << QStringList{"d0 07:05:04 alarm"};
        // Six skipped seconds (:59 through :04) go past the catch-up range, so these rows put the
        // limit between five and six. The alarm is reported, not rung.
        QTest::newRow("six seconds skipped: not caught up, told")
            << before + once(at(0, "07:05:05"))
            << QStringList{"d0 07:05:05 missed(alarm 07:05 , sleep)"};
        QTest::newRow("a suspend over the alarm: told after the resume, not rung")
            << everySecond(at(0, "06:00:00"), at(0, "06:00:10")) +
                   everySecond(at(0, "07:30:00"), at(0, "07:30:10"))
            << QStringList{"d0 07:30:00 missed(alarm 07:05 , sleep)"};
        QTest::newRow("a resume that lands on the second: it fires")
            << before + everySecond(at(0, "07:05:00", 400), at(0, "07:05:03", 400))
            << QStringList{"d0 07:05:00 alarm"};
        // With no earlier tick there is nothing to catch up from, so 07:05:00 is never looked at.
        QTest::newRow("the first tick only looks at its own second")
            << everySecond(at(0, "07:05:01"), at(0, "07:05:05")) << QStringList();
        QTest::newRow("the same second twice fires once")
            << once(at(0, "07:05:00", 20)) + once(at(0, "07:05:00", 900)) + once(at(0, "07:05:01"))
            << QStringList{"d0 07:05:00 alarm"};
        // The same day's 07:05:00 comes round a second time after the clock goes back, and it
        // stays silent.
        QTest::newRow("clock set back an hour: no second alarm")
            << everySecond(at(0, "07:04:58"), at(0, "07:06:00")) +
                   everySecond(at(0, "06:04:58"), at(0, "07:06:00"))
            << QStringList{"d0 07:05:00 alarm"};
        QTest::newRow("clock set back two seconds: no second alarm")
            << before + everySecond(at(0, "07:04:59"), at(0, "07:05:01")) +
                   everySecond(at(0, "07:04:59", 600), at(0, "07:05:03", 600))
            << QStringList{"d0 07:05:00 alarm"};
        // Ringing on a later date does not block the same time on an earlier date, so both days
        // ring.
        QTest::newRow("set back by a day: the next day still rings")
            << everySecond(at(1, "07:04:58"), at(1, "07:05:02")) +
                   everySecond(at(0, "07:04:58"), at(0, "07:05:02"))
            << QStringList{"d1 07:05:00 alarm", "d0 07:05:00 alarm"};
    }
    void irregularTicks()
    {
        QFETCH(Ticks, ticks);
        QFETCH(QStringList, expected);
        // Every row shares this alarm at 7:05:00 with the alarm switch on.
        setUp({"chkyntimer=0", "itimer=7:05:00"});
        QCOMPARE(simulate(ticks), expected);
    }

    // After a gap too long to catch up, nothing runs late; what came due in
    // it is reported as missed, once, on the first tick after it.
    void missedInAGap_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<Ticks>("ticks");
        QTest::addColumn<QStringList>("expected");
        // The prompt gives the alarm a message, which the missed report carries.
        const QStringList alarm{"itimer=7:00:00", "prompt=起床了"};
        const QStringList oneOff{"chkopenclose=1", "chkclosetime=0", "timer=23:30:00",
                                 "timerdate=2026-03-02"};
        const QStringList daily{"chkopenclose=1", "chkclosetime=1", "timer=23:30:00"};
        // Ticks up to `from`, none until `to`, then ticks again.
        const auto gap = [](int day0, const char *from, int day1, const char *to) {
            // For example, gap(0, "06:00:00", 0, "07:30:00") gives ticks 05:59:57 to 06:00:00,
            // then 07:30:00 to 07:30:03.
            return everySecond(at(day0, from).addSecs(-3), at(day0, from)) +
                   everySecond(at(day1, to), at(day1, to).addSecs(3));
        };

        QTest::newRow("alarm: a gap before it")
            << alarm
            << gap(0, "05:00:00", 0, "06:00:00") + everySecond(at(0, "06:59:59"), at(0, "07:00:01"))
            << QStringList{"d0 07:00:00 alarm"};
        QTest::newRow("alarm: a gap across it")
            << alarm << gap(0, "06:00:00", 0, "07:30:00")
            << QStringList{"d0 07:30:00 missed(alarm 07:00 起床了, sleep)"};
        QTest::newRow("alarm: a gap after it")
            << alarm << gap(0, "07:00:05", 0, "08:00:00") << QStringList();
        // Ticking resumes exactly on the alarm's second, so it rings normally and is not reported.
        QTest::newRow("alarm: a gap ending on its second rings it")
            << alarm << gap(0, "06:00:00", 0, "07:00:00") << QStringList{"d0 07:00:00 alarm"};
        QTest::newRow("alarm: a gap starting on its second rang it")
            << alarm << everySecond(at(0, "06:59:58"), at(0, "07:00:00")) + once(at(0, "08:00:00"))
            << QStringList{"d0 07:00:00 alarm"};
        QTest::newRow("alarm off: nothing") << alarm + QStringList{"chkyntimer=1"}
                                            << gap(0, "06:00:00", 0, "07:30:00") << QStringList();
        // The report is dated d1, the day of the tick that found the gap.
        QTest::newRow("alarm at 00:10, a gap across midnight")
            << QStringList{"itimer=0:10:00"} << gap(0, "23:50:00", 1, "00:30:00")
            << QStringList{"d1 00:30:00 missed(alarm 00:10 , sleep)"};
        // Three days asleep give one report of the alarm, not one report per day.
        QTest::newRow("alarm: three days asleep, told once")
            << alarm << gap(0, "06:00:00", 3, "08:00:00")
            << QStringList{"d3 08:00:00 missed(alarm 07:00 起床了, sleep)"};
        // A backward jump from 08:00 to 06:00 is not a gap, so the 07:00 that comes up again is
        // neither rung nor reported.
        QTest::newRow("alarm: the clock set back over it, nothing")
            << alarm << gap(0, "08:00:00", 0, "06:00:00") << QStringList();
        QTest::newRow("one-off shutdown: a gap across it, cancelled")
            << oneOff << gap(0, "23:00:00", 1, "07:00:00")
            << QStringList{"d1 07:00:00 disarm",
                           "d1 07:00:00 missed(shutdown 23:30 cancelled, sleep)"};
        QTest::newRow("one-off shutdown for tomorrow: a gap across today's 23:30, nothing")
            << QStringList{"chkopenclose=1", "chkclosetime=0", "timer=23:30:00",
                           "timerdate=2026-03-03"}
            << gap(0, "23:00:00", 0, "23:45:00") << QStringList();
        // With no stored day, the one-off is still on after the gap and is reported as kept.
        QTest::newRow("one-off shutdown without a day: kept for its next time")
            << QStringList{"chkopenclose=1", "chkclosetime=0", "timer=23:30:00"}
            << gap(0, "23:00:00", 1, "07:00:00")
            << QStringList{"d1 07:00:00 missed(shutdown 23:30 kept, sleep)"};
        QTest::newRow("daily shutdown: a gap across it, kept")
            << daily << gap(0, "23:00:00", 1, "07:00:00")
            << QStringList{"d1 07:00:00 missed(shutdown 23:30 kept, sleep)"};
        // Ticking resumes inside the warning minute, before its second, so a short warning with 30
        // seconds left opens and nothing is reported missed.
        QTest::newRow("daily shutdown: a gap into its warning minute, a short warning")
            << daily << gap(0, "23:00:00", 0, "23:29:30") << QStringList{"d0 23:29:30 warning(30)"};
        // One report lists the alarm first, then the shutdown.
        QTest::newRow("alarm and shutdown in one gap, one report")
            << alarm + daily << gap(0, "22:00:00", 1, "08:00:00")
            << QStringList{"d1 08:00:00 missed(alarm 07:00 起床了, shutdown 23:30 kept, sleep)"};
        QTest::newRow("the hourly chime is never reported")
            << QStringList{"chkinttime=1"} << gap(0, "06:30:00", 0, "09:30:00") << QStringList();
    }
    void missedInAGap()
    {
        QFETCH(QStringList, settings);
        QFETCH(Ticks, ticks);
        QFETCH(QStringList, expected);
        setUp(settings);
        QCOMPARE(simulate(ticks), expected);
    }

    // A strip closed and opened again starts counting afresh: the time it
    // was closed is no gap (its alarms did not ring, and are not reported).
    void aRestartIsNoGap()
    {
        setUp({"itimer=7:00:00"});
        DueCheck check(*store);
        // This first check only sets where counting starts.
        QVERIFY(!check.check(at(0, "06:00:00")).any());
        // After restart, the 08:00 check is treated like a first tick, so the 07:00 alarm in
        // between is neither rung nor reported.
        check.restart();
        QVERIFY(!check.check(at(0, "08:00:00")).any());
    }

    void endOfDaylightSavingRingsEachTimeOnce()
    {
        // Berlin, 25 October 2026: 03:00 summer time becomes 02:00 again, so
        // 02:00:00 to 02:59:59 happen twice on the same day.
        setUp({"chkinttime=1", "itimer=2:30:00"});
        const QTimeZone berlin("Europe/Berlin");
        QVERIFY(berlin.isValid());
        // The 20 ms offset matches the one at() uses for every other tick.
        const QDateTime start(QDate(2026, 10, 25), QTime(1, 59, 50, 20), berlin);
        // addSecs counts elapsed time, so crossing the repeated hour makes two hours and twenty
        // seconds land at 03:00:10.
        const QDateTime end = start.addSecs(2 * 3600 + 20);
        QCOMPARE(end.time(), QTime(3, 0, 10, 20));
        // Days are counted from the zone's own date. The 02:00 chime and the 02:30 alarm each
        // appear once, although their wall-clock times come round twice.
        QCOMPARE(simulate(everySecond(start, end), start.date()),
                 (QStringList{"d0 02:00:00 chime", "d0 02:30:00 alarm", "d0 03:00:00 chime"}));
    }

    void aSavedChangeCountsFromTheNextTick()
    {
        setUp({});
        // This one checker stays alive through the test, so the test shows that it reads settings
        // saved after it was built.
        DueCheck check(*store);
        QVERIFY(!check.check(at(0, "07:04:59")).any());
        // A change saved between two ticks takes effect at the very next check.
        store->save("Settings", "itimer", "7:05:00");
        QVERIFY(check.check(at(0, "07:05:00")).alarm);
        // The group and key differ in case from the earlier save, and the test expects this save
        // to switch the alarm off.
        store->save("settings", "CHKYNTIMER", "1");
        // Even after a whole day's forward jump, a switched-off alarm is neither rung nor reported
        // missed.
        QVERIFY(!check.check(at(1, "07:05:00")).any());
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_DueCheck)
#include "tst_duecheck.moc"
