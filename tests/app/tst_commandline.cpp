// The command line: what each form of the arguments asks for and how bad
// input is answered; what the commands write to the settings and print; and
// what they do to the windows of a running clock.

#include "app/commandline.h"
#include "app/commandrunner.h"
#include "app/commandstore.h"
#include "clock/clockstrip.h"
#include "language/language.h"
#include "savesettings.h"
#include "settings/featuresettings.h"
#include "settings/settingskeys.h"
#include "shutdown/shutdownwarning.h"
#include "testenvironment.h"
#include "tray/traycontroller.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using CommandLine::Command;
using CommandLine::Reply;
using Kind = Command::Kind;

// The Kind column and QFETCH(Kind, …) need Command::Kind registered as a metatype.
Q_DECLARE_METATYPE(Kind)

namespace {

// A fixed day, so the dates that the shutdown commands store and print can be written out
// literally in the expected texts.
const QDate Today(2026, 12, 10);

/// The stored "key=value" texts of the given keys, "key=" for a key never saved.
QStringList stored(const SettingsStore &store, const QStringList &keys)
{
    // Keeps the order of keys, so a whole list can be compared at once and a key that is missing
    // shows up in its place.
    QStringList entries;
    for (const QString &key : keys)
        entries << key + QLatin1Char('=') + store.text(key);
    return entries;
}

// The keys an alarm command may touch; stores() reads exactly these, so any other key it wrote
// would not be checked, while any change to these is.
const QStringList AlarmKeys{QStringLiteral("hour"), QStringLiteral("minute"),
                            QStringLiteral("prompt"), QStringLiteral("itimer"),
                            QStringLiteral("chkyntimer")};
// "hour" and "minute" are also in AlarmKeys: the shutdown rows read the same two stored keys that
// the alarm rows read.
const QStringList ShutdownKeys{QStringLiteral("timer"),        QStringLiteral("timerdate"),
                               QStringLiteral("chkclosetime"), QStringLiteral("chkImedClose"),
                               QStringLiteral("chkopenclose"), QStringLiteral("hour"),
                               QStringLiteral("minute")};

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    // Each row is a form that must parse without error, compared field by field with the Command
    // it should give.
    void goodForms_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("time"); ///< hour and minute as typed, "h|m"
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<QString>("flags"); ///< on, daily, no-prompt, minutes=N

        // An invalid QVariant stands for "no --message given", unlike QVariant(""), a message
        // given but empty; goodForms() tells them apart with has_value().
        const QVariant none;
        // No arguments ask to start the clock; commands without a time leave hour and minute
        // empty, which joins to "|".
        QTest::newRow("nothing") << QStringList{} << Kind::Start << "|" << none << "";
        QTest::newRow("alarm") << QStringList{"--alarm", "07:30"} << Kind::Alarm << "07|30" << none
                               << "";
        QTest::newRow("alarm, message") << QStringList{"--alarm", "7:05", "--message", "会议"}
                                        << Kind::Alarm << "7|05" << QVariant("会议") << "";
        QTest::newRow("message first")
            << QStringList{"--message", "开会; \"报告\", 3 份", "--alarm", "23:59"} << Kind::Alarm
            << "23|59" << QVariant("开会; \"报告\", 3 份") << "";
        QTest::newRow("empty message") << QStringList{"--alarm", "0:0", "--message", ""}
                                       << Kind::Alarm << "0|0" << QVariant("") << "";
        // A value that looks like an option is still taken as the message, because it follows
        // --message.
        QTest::newRow("message like an option")
            << QStringList{"--alarm", "8:00", "--message", "--quit"} << Kind::Alarm << "8|00"
            << QVariant("--quit") << "";
        QTest::newRow("value after =") << QStringList{"--alarm=6:45", "--message=a=b"}
                                       << Kind::Alarm << "6|45" << QVariant("a=b") << "";
        QTest::newRow("alarm off")
            << QStringList{"--alarm", "off"} << Kind::AlarmOff << "|" << none << "";
        QTest::newRow("alarm OFF")
            << QStringList{"--alarm", "OFF"} << Kind::AlarmOff << "|" << none << "";
        QTest::newRow("chime on") << QStringList{"--chime", "on"} << Kind::Chime << "|" << none
                                  << "on";
        QTest::newRow("chime off")
            << QStringList{"--chime", "off"} << Kind::Chime << "|" << none << "";
        QTest::newRow("shutdown at")
            << QStringList{"--shutdown-at", "22:30"} << Kind::ShutdownAt << "22|30" << none << "";
        // Options may come in any order; the flags column is always in goodForms()'s fixed order,
        // so "--no-prompt … --daily" expects "daily no-prompt".
        QTest::newRow("shutdown at, daily, no prompt")
            << QStringList{"--no-prompt", "--shutdown-at", "7:5", "--daily"} << Kind::ShutdownAt
            << "7|5" << none << "daily no-prompt";
        QTest::newRow("shutdown in 1")
            << QStringList{"--shutdown-in", "1"} << Kind::ShutdownIn << "|" << none << "minutes=1";
        QTest::newRow("shutdown in 1440, no prompt")
            << QStringList{"--shutdown-in", "1440", "--no-prompt"} << Kind::ShutdownIn << "|"
            << none << "no-prompt minutes=1440";
        // Leading zeros are read as a decimal number: "090" gives 90 minutes.
        QTest::newRow("shutdown in 090")
            << QStringList{"--shutdown-in=090"} << Kind::ShutdownIn << "|" << none << "minutes=90";
        QTest::newRow("cancel") << QStringList{"--cancel"} << Kind::Cancel << "|" << none << "";
        QTest::newRow("status") << QStringList{"--status"} << Kind::Status << "|" << none << "";
        QTest::newRow("show") << QStringList{"--show"} << Kind::Show << "|" << none << "";
        QTest::newRow("hide") << QStringList{"--hide"} << Kind::Hide << "|" << none << "";
        QTest::newRow("quit") << QStringList{"--quit"} << Kind::Quit << "|" << none << "";
        QTest::newRow("help") << QStringList{"--help"} << Kind::Help << "|" << none << "";
        QTest::newRow("version") << QStringList{"--version"} << Kind::Version << "|" << none << "";
    }
    void goodForms()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Kind, kind);
        QFETCH(QString, time);
        QFETCH(QVariant, message);
        QFETCH(QString, flags);
        const Command c = CommandLine::parse(arguments);
        QCOMPARE(c.error, QString());
        QCOMPARE(c.kind, kind);
        // Hour and minute are compared as typed, so "07" and "7" stay different, as the data rows
        // show.
        QCOMPARE(c.hour + QLatin1Char('|') + c.minute, time);
        QCOMPARE(c.message.has_value(), message.isValid());
        if (message.isValid())
            QCOMPARE(*c.message, message.toString());
        QStringList got;
        if (c.on)
            got << QStringLiteral("on");
        if (c.daily)
            got << QStringLiteral("daily");
        if (c.noPrompt)
            got << QStringLiteral("no-prompt");
        // A zero count adds no token, so a "--shutdown-in 0" row would have to expect no
        // "minutes=" entry.
        if (c.minutes)
            got << QStringLiteral("minutes=%1").arg(c.minutes);
        QCOMPARE(got.join(QLatin1Char(' ')), flags);
    }

    // Each row gives arguments that must be refused, together with the exact error line that
    // should be printed.
    void badForms_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");

        const QString alarmForm = QStringLiteral("HH:MM（时 0–23，分 0–59，整数）或 off");
        // The expected line escapes only a newline here; the rows for other control characters
        // spell out their escapes themselves.
        const auto badAlarm = [&](const char *value) {
            return QStringLiteral("zirvel：--alarm 的值 “%1” 不对，应为 %2")
                .arg(QString::fromUtf8(value).replace(QLatin1Char('\n'), QLatin1String("\\n")),
                     alarmForm);
        };
        // Out-of-range numbers, a missing or extra part, a sign, a decimal point, full-width
        // digits, a surrounding space, a trailing newline and an empty value are all refused.
        for (const char *value : {"24:00", "7:60", "7", "7:5:0", "-1:00", "7.5:00", "７:００",
                                  " 7:00", "7:00\n", "on", "", "07h30"})
            QTest::addRow("alarm %s", value) << QStringList{"--alarm", value} << badAlarm(value);
        // An escape sequence and DEL come back as \x1b and \x7f, so the error line cannot act on
        // the terminal that shows it.
        QTest::newRow("alarm, terminal controls")
            << QStringList{"--alarm", "\x1b[2J\x7f"}
            << QStringLiteral("zirvel：--alarm 的值 “\\x1b[2J\\x7f” 不对，应为 %1").arg(alarmForm);
        // Fifty digits come back as the first forty followed by "...".
        QTest::newRow("alarm, long value")
            << QStringList{"--alarm", QString(50, QLatin1Char('9'))}
            << QStringLiteral("zirvel：--alarm 的值 “%1...” 不对，应为 %2")
                   .arg(QString(40, QLatin1Char('9')), alarmForm);
        QTest::newRow("alarm, backslash and bidi override")
            << QStringList{"--alarm", QStringLiteral("7\\:00\u202e")}
            << QStringLiteral("zirvel：--alarm 的值 “7\\\\:00\\u202e” 不对，应为 %1")
                   .arg(alarmForm);
        // Fifty override characters come back as 26 escapes followed by "...", which pins where
        // escaped text gets cut.
        QTest::newRow("alarm, long value of controls")
            << QStringList{"--alarm", QString(50, QChar(0x202e))}
            << QStringLiteral("zirvel：--alarm 的值 “%1...” 不对，应为 %2")
                   .arg(QStringLiteral("\\u202e").repeated(26), alarmForm);
        // A missing value has its own message, with the short form of the value instead of the
        // full rule.
        QTest::newRow("alarm without value")
            << QStringList{"--alarm"}
            << QStringLiteral("zirvel：--alarm 缺少值，应为 HH:MM 或 off");
        QTest::newRow("shutdown at 12")
            << QStringList{"--shutdown-at", "12"}
            << QStringLiteral(
                   "zirvel：--shutdown-at 的值 “12” 不对，应为 HH:MM（时 0–23，分 0–59，整数）");
        // Unlike --alarm, --shutdown-at does not take "off".
        QTest::newRow("shutdown at off")
            << QStringList{"--shutdown-at=off"}
            << QStringLiteral(
                   "zirvel：--shutdown-at 的值 “off” 不对，应为 HH:MM（时 0–23，分 0–59，整数）");
        // The minutes must be plain digits from 0 to 1440: a sign, a fraction, a trailing space or
        // more than a day is refused.
        for (const char *value : {"1441", "1.5", "-5", "", "abc", "99999", "+5", "5 "})
            QTest::addRow("shutdown in %s", value)
                << QStringList{"--shutdown-in", value}
                << QStringLiteral("zirvel：--shutdown-in 的值 “%1” 不对，应为 0 到 1440 的整数分钟")
                       .arg(QString::fromUtf8(value));
        QTest::newRow("shutdown in without value")
            << QStringList{"--shutdown-in"}
            << QStringLiteral("zirvel：--shutdown-in 缺少值，应为 MINUTES");
        QTest::newRow("chime yes")
            << QStringList{"--chime", "yes"}
            << QStringLiteral("zirvel：--chime 的值 “yes” 不对，应为 on 或 off");
        // --message needs an alarm time; "--alarm off" does not count as one.
        QTest::newRow("message alone")
            << QStringList{"--message", "x"}
            << QStringLiteral("zirvel：--message 只能与 --alarm HH:MM 一起使用");
        QTest::newRow("message with alarm off")
            << QStringList{"--alarm", "off", "--message", "x"}
            << QStringLiteral("zirvel：--message 只能与 --alarm HH:MM 一起使用");
        QTest::newRow("daily with countdown")
            << QStringList{"--daily", "--shutdown-in", "5"}
            << QStringLiteral("zirvel：--daily 只能与 --shutdown-at HH:MM 一起使用");
        QTest::newRow("no prompt with alarm")
            << QStringList{"--alarm", "7:00", "--no-prompt"}
            << QStringLiteral("zirvel：--no-prompt 只能与 --shutdown-at HH:MM 或 --shutdown-in "
                              "MINUTES 一起使用");
        // Two commands in one call are refused, and the error names both of them in the order they
        // were given.
        QTest::newRow("two commands")
            << QStringList{"--alarm", "7:00", "--chime", "on"}
            << QStringLiteral("zirvel：--alarm 和 --chime 不能同时使用，一次只给一个命令");
        QTest::newRow("cancel and quit")
            << QStringList{"--cancel", "--quit"}
            << QStringLiteral("zirvel：--cancel 和 --quit 不能同时使用，一次只给一个命令");
        QTest::newRow("twice") << QStringList{"--status", "--status"}
                               << QStringLiteral("zirvel：--status 只能给一次");
        // An option that takes no value is refused when it is given one after "=".
        QTest::newRow("value for a plain option")
            << QStringList{"--status=yes"} << QStringLiteral("zirvel：--status 不带值");
        QTest::newRow("unknown")
            << QStringList{"--frobnicate"}
            << QStringLiteral("zirvel：未知的选项 “--frobnicate”，可用的选项见 zirvel --help");
        QTest::newRow("short option")
            << QStringList{"-h"}
            << QStringLiteral("zirvel：未知的选项 “-h”，可用的选项见 zirvel --help");
        // A word that is not an option and does not follow one that takes a value is refused.
        QTest::newRow("stray word")
            << QStringList{"--cancel", "now"}
            << QStringLiteral("zirvel：多余的参数 “now”，可用的选项见 zirvel --help");
    }
    void badForms()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const Command c = CommandLine::parse(arguments);
        QCOMPARE(c.kind, Kind::Error);
        QCOMPARE(c.error, line);
        // Each error, even one made from input that holds a newline, is a single line.
        QVERIFY(!c.error.contains(QLatin1Char('\n')));
    }

    // The help in each language: every option, in the same layout.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("Simplified Chinese")
            << QString::fromLatin1(Language::SimplifiedChinese)
            << QStringLiteral(
                   "zirvel                                   启动时钟（已在运行时把它调到前面）\n");
        QTest::newRow("Traditional Chinese")
            << QString::fromLatin1(Language::TraditionalChinese)
            << QStringLiteral(
                   "zirvel                                   啟動時鐘（已在執行時把它調到前面）\n");
        QTest::newRow("English") << QString::fromLatin1(Language::English)
                                 << QStringLiteral("zirvel                                   start "
                                                   "the clock (or raise the running one)\n");
    }
    void helpAndVersion()
    {
        QFETCH(QString, language);
        QFETCH(QString, firstLine);
        // The scope sets the language in which helpText() is written; the expected first line pads
        // the start command out to the column where the descriptions begin.
        const Language::Scope scope(language);
        const QString help = CommandLine::helpText();
        QVERIFY2(help.startsWith(firstLine), qPrintable(help));
        // The help ends with the help and version line, and each option form starts a line of its
        // own.
        QVERIFY(help.endsWith(QLatin1String("\nzirvel --help | --version\n")));
        for (const char *option :
             {"--alarm HH:MM [--message TEXT] ", "--alarm off ", "--chime on|off ",
              "--shutdown-at HH:MM [--daily] [--no-prompt]\n",
              "--shutdown-in MINUTES [--no-prompt]\n", "--cancel ", "--status ",
              "--show | --hide | --quit "})
            QVERIFY2(help.contains(QLatin1String("\nzirvel ") + QLatin1String(option)), option);
        // The version string is glued to its literal by the preprocessor, so ZIRVEL_VERSION has to
        // be a string literal.
        QCOMPARE(CommandLine::versionText(), QStringLiteral("Zirvel " ZIRVEL_VERSION "\n"));
    }

    void channelTexts()
    {
        const QStringList args{"--alarm", "7:00", "--message", "第一行\n\"引号\"\t\\"};
        // A message holding a newline, quotes, a tab and a backslash comes back unchanged from the
        // JSON round trip.
        QCOMPARE(CommandLine::requestFromJson(CommandLine::requestJson(args)), args);
        // The JSON holds no raw newline, even though the message does.
        QVERIFY(!CommandLine::requestJson(args).contains('\n'));
        // An empty argument list round-trips to an empty list rather than a failure.
        QCOMPARE(CommandLine::requestFromJson(CommandLine::requestJson({})), QStringList());
        // Only a JSON array of strings is accepted: an object, or an array of numbers, gives
        // nothing.
        QVERIFY(!CommandLine::requestFromJson("{\"a\":1}"));
        QVERIFY(!CommandLine::requestFromJson("[1]"));
        const Reply reply{1, QStringLiteral("输出\n"), QStringLiteral("错误\n")};
        // Replies round-trip too, with their exit code, output and error text; text that is not
        // JSON gives nothing.
        QCOMPARE(Reply::fromJson(reply.toJson()), reply);
        QVERIFY(!reply.toJson().contains('\n'));
        QVERIFY(!Reply::fromJson("garbage"));
    }

    // What each command stores: the keys the matching dialog writes, the
    // same way (the hour and minute as typed, the alarm switch inverted, a
    // one-off shutdown with its day), and nothing else.
    void stores_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("out");

        // Earlier alarm settings; the rows check which of them a command replaces and which it
        // keeps.
        const QStringList old{"hour=9", "minute=15", "prompt=旧", "itimer=9:15:00", "chkyntimer=1"};
        // itimer is rebuilt as H:MM:SS with no leading zero on the hour, 07:30 giving "7:30:00",
        // while the printed time is padded: "07:30".
        QTest::newRow("alarm with message")
            << old << QStringList{"--alarm", "07:30", "--message", "会议"} << QTime(10, 0)
            << AlarmKeys
            << QStringList{"hour=07", "minute=30", "prompt=会议", "itimer=7:30:00", "chkyntimer=0"}
            << "闹钟：每天 07:30，已开启\n";
        // Without --message the old prompt "旧" stays.
        QTest::newRow("alarm keeps the message")
            << old << QStringList{"--alarm", "7:5"} << QTime(10, 0) << AlarmKeys
            << QStringList{"hour=7", "minute=5", "prompt=旧", "itimer=7:05:00", "chkyntimer=0"}
            << "闹钟：每天 07:05，已开启\n";
        QTest::newRow("alarm on the hour")
            << old << QStringList{"--alarm", "7:00"} << QTime(10, 0) << AlarmKeys
            << QStringList{"hour=7", "minute=0", "prompt=旧", "itimer=7:00:00", "chkyntimer=0"}
            << "闹钟：每天 07:00，已开启\n";
        // Switching the alarm off changes only chkyntimer, from 0 to 1, and keeps the time and the
        // message.
        QTest::newRow("alarm off keeps time and message")
            << QStringList{"hour=9", "minute=15", "prompt=旧", "itimer=9:15:00", "chkyntimer=0"}
            << QStringList{"--alarm", "off"} << QTime(10, 0) << AlarmKeys
            << QStringList{"hour=9", "minute=15", "prompt=旧", "itimer=9:15:00", "chkyntimer=1"}
            << "闹钟：已关闭\n";
        QTest::newRow("chime on") << QStringList{} << QStringList{"--chime", "on"} << QTime(10, 0)
                                  << QStringList{"chkinttime"} << QStringList{"chkinttime=1"}
                                  << "整点报时：已开启\n";
        QTest::newRow("chime off")
            << QStringList{"chkinttime=1"} << QStringList{"--chime", "off"} << QTime(10, 0)
            << QStringList{"chkinttime"} << QStringList{"chkinttime=0"} << "整点报时：已关闭\n";

        // Settings left from a daily shutdown at 6:00, so the rows show what a one-off shutdown
        // overwrites and what it keeps.
        const QStringList daily{"timer=6:00:00",  "chkclosetime=1", "chkImedClose=1",
                                "chkopenclose=0", "hour=06",        "minute=00"};
        // A one-off shutdown stores today's date, clears chkclosetime and keeps the daily hour and
        // minute "06"/"00" for the dialog.
        QTest::newRow("shutdown at, later today")
            << daily << QStringList{"--shutdown-at", "22:30"} << QTime(10, 0) << ShutdownKeys
            << QStringList{"timer=22:30:00", "timerdate=2026-12-10", "chkclosetime=0",
                           "chkImedClose=0", "chkopenclose=1",       "hour=06",
                           "minute=00"}
            << "定时关机：2026-12-10 22:30:00，一次，关机前提示 60 秒\n";
        // At 10:15:30 the minute 10:15 has already begun, so it counts as gone and the date moves
        // to tomorrow, 2026-12-11; hour and minute stay unsaved.
        QTest::newRow("shutdown at, this minute gone: tomorrow")
            << QStringList{} << QStringList{"--shutdown-at", "10:15", "--no-prompt"}
            << QTime(10, 15, 30) << ShutdownKeys
            << QStringList{"timer=10:15:00", "timerdate=2026-12-11", "chkclosetime=0",
                           "chkImedClose=1", "chkopenclose=1",       "hour=",
                           "minute="}
            << "定时关机：2026-12-11 10:15:00，一次，不提示直接关机\n";
        // A daily shutdown clears timerdate, even the 2026-12-09 saved before, and writes hour and
        // minute as typed.
        QTest::newRow("shutdown at, daily")
            << QStringList{"timerdate=2026-12-09"}
            << QStringList{"--shutdown-at", "07:05", "--daily"} << QTime(10, 0) << ShutdownKeys
            << QStringList{"timer=7:05:00",  "timerdate=", "chkclosetime=1", "chkImedClose=0",
                           "chkopenclose=1", "hour=07",    "minute=05"}
            << "定时关机：每天 07:05:00，关机前提示 60 秒\n";
        // A full hour as people type it: the boxes of the next opening get
        // "0", which they accept, not "00", which they refuse.
        QTest::newRow("shutdown at a full hour, daily")
            << QStringList{} << QStringList{"--shutdown-at", "00:00", "--daily"} << QTime(10, 0)
            << ShutdownKeys
            << QStringList{"timer=0:00:00",  "timerdate=", "chkclosetime=1", "chkImedClose=0",
                           "chkopenclose=1", "hour=0",     "minute=0"}
            << "定时关机：每天 00:00:00，关机前提示 60 秒\n";
        // 10:00:00.250 plus one minute is 10:01:00.250, which is stored as 10:01:01: a fraction of
        // a second rounds up, so the shutdown never comes early.
        QTest::newRow("shutdown in 1, to the second")
            << daily << QStringList{"--shutdown-in", "1", "--no-prompt"} << QTime(10, 0, 0, 250)
            << ShutdownKeys
            << QStringList{"timer=10:01:01", "timerdate=2026-12-10", "chkclosetime=0",
                           "chkImedClose=1", "chkopenclose=1",       "hour=06",
                           "minute=00"}
            << "定时关机：2026-12-10 10:01:01，一次，不提示直接关机\n";
        // 23:00:10 plus 90 minutes passes midnight, giving 0:30:10 on the next day, 2026-12-11.
        QTest::newRow("shutdown in 90, past midnight")
            << QStringList{} << QStringList{"--shutdown-in", "90"} << QTime(23, 0, 10)
            << ShutdownKeys
            << QStringList{"timer=0:30:10",  "timerdate=2026-12-11", "chkclosetime=0",
                           "chkImedClose=0", "chkopenclose=1",       "hour=",
                           "minute="}
            << "定时关机：2026-12-11 00:30:10，一次，关机前提示 60 秒\n";
        // With no fraction of a second, zero minutes stores the present second, 9:05:03, on
        // today's date.
        QTest::newRow("shutdown in 0: now")
            << QStringList{} << QStringList{"--shutdown-in", "0"} << QTime(9, 5, 3)
            << QStringList{"timer", "timerdate"}
            << QStringList{"timer=9:05:03", "timerdate=2026-12-10"}
            << "定时关机：2026-12-10 09:05:03，一次，关机前提示 60 秒\n";
        // 1440 minutes is exactly one day: 23:59:59 on the next day.
        QTest::newRow("shutdown in 1440")
            << QStringList{} << QStringList{"--shutdown-in", "1440"} << QTime(23, 59, 59)
            << QStringList{"timer", "timerdate"}
            << QStringList{"timer=23:59:59", "timerdate=2026-12-11"}
            << "定时关机：2026-12-11 23:59:59，一次，关机前提示 60 秒\n";
        // Cancelling switches only chkopenclose off; the time and date stay for the next opening
        // of the dialog.
        QTest::newRow("cancel keeps the time")
            << QStringList{"timer=22:30:00", "timerdate=2026-12-10", "chkopenclose=1"}
            << QStringList{"--cancel"} << QTime(10, 0)
            << QStringList{"timer", "timerdate", "chkopenclose"}
            << QStringList{"timer=22:30:00", "timerdate=2026-12-10", "chkopenclose=0"}
            << "定时关机：已取消\n";
    }
    void stores()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, arguments);
        QFETCH(QTime, now);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, after);
        QFETCH(QString, out);
        // Each row gets its own folder, so no settings carry over from one row to the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zirvel.conf"));
        {
            SettingsStore store(path);
            saveSettings(store, before);
        }
        SettingsStore store(path);
        FeatureSettings settings(store);
        const Command command = CommandLine::parse(arguments);
        // Only commands that change settings go through CommandStore::apply().
        QVERIFY(command.changesSettings());
        // "now" is passed in, so the date and second the command stores follow from the row alone.
        const Reply reply = CommandStore::apply(command, settings, QDateTime(Today, now));
        QCOMPARE(reply, (Reply{0, out, QString()}));
        QCOMPARE(stored(store, keys), after);
        // On disk, as the next run reads it.
        QCOMPARE(stored(SettingsStore(path), keys), after);
    }

    // The store is opened first and a folder is then made at its file's path, so the write that
    // --chime triggers has to fail.
    void storeThatCannotBeWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zirvel.conf"));
        SettingsStore store(path);
        FeatureSettings settings(store);
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        const Reply reply = CommandStore::apply(CommandLine::parse({"--chime", "on"}), settings,
                                                QDateTime(Today, QTime(10, 0)));
        // The failure is reported through the exit code and a one-line error that starts with the
        // path; nothing goes to standard output.
        QCOMPARE(reply.exitCode, int(CommandLine::Failure));
        QCOMPARE(reply.out, QString());
        QVERIFY2(reply.err.startsWith(QStringLiteral("zirvel：无法写入设置文件 ") + path),
                 qPrintable(reply.err));
        QCOMPARE(reply.err.count(QLatin1Char('\n')), 1);
    }

    void status_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("text");

        // Status lines are "key<TAB>value"; with nothing stored, everything is off and the message
        // is empty.
        QTest::newRow("nothing stored")
            << QStringList{} << false
            << "alarm\toff\nalarm-message\t\nchime\toff\nshutdown\toff\nrunning\tno\n";
        // Tab, newline and backslash in the message are escaped, so each status entry stays on one
        // line. A one-off shutdown shows its time, "once", its date and "no-prompt".
        QTest::newRow("all armed, once")
            << QStringList{"itimer=7:30:00",       "chkyntimer=0",   "prompt=会议\t第二行\n\\",
                           "chkinttime=1",         "chkopenclose=1", "timer=22:30:00",
                           "timerdate=2026-12-10", "chkclosetime=0", "chkImedClose=1"}
            << true
            << "alarm\t07:30\nalarm-message\t会议\\t第二行\\n\\\\\nchime\ton\n"
               "shutdown\t22:30:00 once 2026-12-10 no-prompt\nrunning\tyes\n";
        // chkyntimer=1 shows the alarm as off even though a time is stored; a daily shutdown shows
        // no date, and no "no-prompt" when it prompts.
        QTest::newRow("daily, prompt; alarm switched off")
            << QStringList{"itimer=7:30:00", "chkyntimer=1",  "prompt=x",
                           "chkopenclose=1", "timer=6:00:00", "chkclosetime=1"}
            << true
            << "alarm\toff\nalarm-message\tx\nchime\toff\nshutdown\t06:00:00 daily\nrunning\tyes\n";
        // A one-off shutdown at 9:00 today is shown as off at 10:00, since its moment has passed.
        QTest::newRow("once, its moment gone by")
            << QStringList{"chkopenclose=1", "timer=9:00:00", "timerdate=2026-12-10",
                           "chkclosetime=0"}
            << false << "alarm\toff\nalarm-message\t\nchime\toff\nshutdown\toff\nrunning\tno\n";
        // chkopenclose=0 turns the shutdown off whatever time is stored.
        QTest::newRow("switched off")
            << QStringList{"chkopenclose=0", "timer=22:00:00", "chkclosetime=1"} << false
            << "alarm\toff\nalarm-message\t\nchime\toff\nshutdown\toff\nrunning\tno\n";
    }
    void status()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, running);
        QFETCH(QString, text);
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("Zirvel.conf")));
        saveSettings(store, settings);
        QCOMPARE(CommandStore::status(store, running, QDateTime(Today, QTime(10, 0))), text);
    }

    // In the running clock.

    void cancelClosesTheWarning()
    {
        TestEnvironment env;
        saveSettings(*env.store, {"chkopenclose=1", "timer=12:00:30", "chkclosetime=1"});
        // The warning is open before the command runs, so the test shows that --cancel closes it.
        env.table->window<ShutdownWarning>()->showAndRaise();
        CommandRunner runner(*env.table);
        const Reply reply = runner.run({"--cancel"});
        QCOMPARE(reply, (Reply{0, QStringLiteral("定时关机：已取消\n"), QString()}));
        // The warning window is unloaded, not merely hidden.
        QVERIFY(!env.table->isLoaded<ShutdownWarning>());
        QCOMPARE(env.store->flag(Keys::ChkOpenClose), 0);
        // A short wait gives a shutdown that was already due the chance to fire; the fake power
        // service must have had no call.
        QTest::qWait(50);
        QCOMPARE(env.power.calls, QStringList());
    }

    void statusOfTheRunningClock()
    {
        TestEnvironment env;
        CommandRunner runner(*env.table);
        // One minute from the fake clock's 12:00:00 gives 12:01:00 on the same day, shown without
        // "no-prompt".
        QCOMPARE(runner.run({"--shutdown-in", "1"}).exitCode, 0);
        // The fake clock stands at 2006-01-13 12:00:00.
        QCOMPARE(runner.run({"--status"}).out,
                 QStringLiteral("alarm\toff\nalarm-message\t\nchime\toff\n"
                                "shutdown\t12:01:00 once 2006-01-13\nrunning\tyes\n"));
    }

    void hideShowQuit()
    {
        TestEnvironment env;
        ClockStrip *clock = env.table->show<ClockStrip>();
        CommandRunner runner(*env.table);
        // An empty Reply means exit code 0 and no text on either stream.
        QCOMPARE(runner.run({"--hide"}), Reply());
        // Hiding shows the tray icon, so the hidden clock can still be reached.
        QVERIFY(env.tray.shown);
        QVERIFY(!clock->isVisible());
        QCOMPARE(runner.run({"--show"}), Reply());
        QVERIFY(clock->isVisible());
        // The settings items of the icon's menu, off while hidden, are back.
        QVERIFY(env.table->loaded<TrayController>()
                    ->item(QStringLiteral("mnuMainTimeSet"))
                    ->isEnabled());
        QCOMPARE(runner.run({"--quit"}), Reply());
        // Quitting waits until the reply has been sent; QTRY then runs the event loop until the
        // quit is counted, and the clock has been unloaded by then.
        QCOMPARE(env.program.quits, 0); // after the reply has gone
        QTRY_COMPARE(env.program.quits, 1);
        QVERIFY(!env.table->isLoaded<ClockStrip>());
        // No message box was opened on any of these paths.
        QCOMPARE(env.messages.texts, QStringList());
    }

    void hideWithoutTrayOpensNoBox()
    {
        TestEnvironment env;
        // Without a notification area, --hide fails with exit code 1 and two error lines, and the
        // clock stays visible.
        env.tray.available = false;
        ClockStrip *clock = env.table->show<ClockStrip>();
        CommandRunner runner(*env.table);
        const Reply reply = runner.run({"--hide"});
        QCOMPARE(reply.exitCode, 1);
        QCOMPARE(reply.err, QStringLiteral("zirvel：不能创建图标!\n"
                                           "zirvel：无法隐藏到任务栏：没有通知区域可放图标\n"));
        QVERIFY(clock->isVisible());
        // The wait lets any queued message box appear; none may.
        QTest::qWait(50);
        QCOMPARE(env.messages.texts, QStringList());

        // A panel starts later: the icon appears and the clock can hide.
        env.tray.setAvailable(true);
        // The icon appears on its own once the fake tray reports a panel, with no command needed.
        QTRY_VERIFY(env.tray.shown);
        QCOMPARE(runner.run({"--hide"}), Reply());
        QVERIFY(!clock->isVisible());
        QCOMPARE(env.messages.texts, QStringList());
    }

    void hideFollowsTheTrayHost()
    {
        // The panel goes away after the icon was there: the hidden clock
        // comes back, and --hide is refused until a panel is there again.
        TestEnvironment env;
        ClockStrip *clock = env.table->show<ClockStrip>();
        CommandRunner runner(*env.table);
        QCOMPARE(runner.run({"--hide"}), Reply());
        QVERIFY(!clock->isVisible());

        env.tray.setAvailable(false);
        QTRY_VERIFY(clock->isVisible());
        const Reply refused = runner.run({"--hide"});
        QCOMPARE(refused.exitCode, 1);
        // This time there is only the second error line, the one about hiding, since the icon had
        // already been created.
        QCOMPARE(refused.err, QStringLiteral("zirvel：无法隐藏到任务栏：没有通知区域可放图标\n"));
        QVERIFY(clock->isVisible());

        env.tray.setAvailable(true);
        QTRY_VERIFY(env.tray.shown);
        QCOMPARE(runner.run({"--hide"}), Reply());
        QVERIFY(!clock->isVisible());
        QCOMPARE(env.messages.texts, QStringList());
    }

    void unwritableStoreOpensNoBox()
    {
        TestEnvironment env;
        CommandRunner runner(*env.table);
        // The settings file is replaced by a folder, so the alarm command cannot write it.
        QFile::remove(env.settingsPath());
        QVERIFY(QDir().mkpath(env.settingsPath()));
        const Reply reply = runner.run({"--alarm", "7:00"});
        QCOMPARE(reply.exitCode, 1);
        // The error names the settings path; as with the tray failures, no message box is opened.
        QVERIFY2(reply.err.contains(env.settingsPath()), qPrintable(reply.err));
        QTest::qWait(50);
        QCOMPARE(env.messages.texts, QStringList());
    }

    void badInputInTheRunningClock()
    {
        TestEnvironment env;
        CommandRunner runner(*env.table);
        const Reply reply = runner.run({"--shutdown-in", "1441"});
        // Bad input gets exit code 2, unlike the failures above, which get 1, and nothing is
        // stored.
        QCOMPARE(reply.exitCode, 2);
        QCOMPARE(env.store->flag(Keys::ChkOpenClose), 0);
    }
};

QTEST_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
