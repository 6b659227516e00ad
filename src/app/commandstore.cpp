/*
 * Applies a parsed command to the feature settings and reports the stored schedule as text.
 * apply() switches on the command kind, calls the matching FeatureSettings setter and builds a
 * confirmation line. When that setter fails to write, the line is replaced by a failure reply that
 * carries the store's own reason. status() reads the Schedule and the alarm message from a
 * SettingsStore and prints one tab-separated key/value line per setting, for scripts to parse.
 */
#include "app/commandstore.h"

#include "clock/duecheck.h"
#include "language/language.h"
#include "settings/featuresettings.h"
#include "time/timeentry.h"

namespace CommandStore {

namespace {

using CommandLine::Command;
using CommandLine::Reply;
using Kind = Command::Kind;

// Builds a failure text on one line. It uses the store's problem when it has one, else a generic
// reason that names the file; a multi-line reason split on '\r' is joined with a translated
// separator.
QString notWritten(const SettingsStore &store)
{
    QString reason = store.problem();
    if (reason.isEmpty())
        reason = Language::translate("CommandStore", "无法写入设置文件 %1").arg(store.filePath());
    return Language::translate("CommandStore", "zirvel：") +
           reason.split(QLatin1Char('\r')).join(Language::translate("CommandStore", "；"));
}

// Every time the commands print is zero-padded, "01:05:40": one format for
// scripts to read (the store keeps its own).
QString shownTime(QTime time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// Daily shutdowns show only the time, such as 22:30:00; one-time shutdowns show the ISO date
// before the time. The second part states whether a prompt comes first.
QString shutdownLine(const QDateTime &at, bool daily, bool noPrompt)
{
    const QString when =
        daily ? Language::translate("CommandStore", "每天 %1").arg(shownTime(at.time()))
              : Language::translate("CommandStore", "%1 %2，一次")
                    .arg(at.date().toString(Qt::ISODate), shownTime(at.time()));
    return Language::translate("CommandStore", "定时关机：%1，%2\n")
        .arg(when, noPrompt ? Language::translate("CommandStore", "不提示直接关机")
                            : Language::translate("CommandStore", "关机前提示 60 秒"));
}

} // namespace

Reply apply(const Command &command, FeatureSettings &settings, const QDateTime &now)
{
    bool ok = true;
    QString line;
    switch (command.kind) {
    case Kind::Alarm: {
        // Precondition: hour and minute must already form a valid time, since the optional is
        // dereferenced unchecked. The time is shown as HH:mm because alarms carry no seconds.
        const QTime time = *TimeEntry::timeOfDay(command.hour, command.minute);
        ok = settings.alarm.set({command.hour, command.minute}, command.message, true);
        line = Language::translate("CommandStore", "闹钟：每天 %1，已开启\n")
                   .arg(time.toString(QStringLiteral("HH:mm")));
        break;
    }
    case Kind::AlarmOff:
        ok = settings.alarm.setOn(false);
        line = Language::translate("CommandStore", "闹钟：已关闭\n");
        break;
    case Kind::Chime:
        ok = settings.chime.setOn(command.on);
        line = command.on ? Language::translate("CommandStore", "整点报时：已开启\n")
                          : Language::translate("CommandStore", "整点报时：已关闭\n");
        break;
    case Kind::ShutdownAt:
    // Both kinds fill `at`, and the reply line is always built from it. ShutdownIn stores a
    // one-time moment at the end of the countdown. ShutdownAt takes the next occurrence of the
    // time; daily mode stores only hour and minute, while once mode stores the computed moment.
    case Kind::ShutdownIn: {
        QDateTime at;
        if (command.kind == Kind::ShutdownIn) {
            at = ShutdownSettings::countdownEnd(now, command.minutes);
            ok = settings.shutdown.setOnce(at, command.noPrompt, true);
        } else {
            const QTime time = *TimeEntry::timeOfDay(command.hour, command.minute);
            at = ShutdownSettings::nextAt(now, time);
            ok = command.daily ? settings.shutdown.setDaily({command.hour, command.minute},
                                                            command.noPrompt, true)
                               : settings.shutdown.setOnce(at, command.noPrompt, true);
        }
        line = shutdownLine(at, command.daily, command.noPrompt);
        break;
    }
    case Kind::Cancel:
        ok = settings.shutdown.setOn(false);
        line = Language::translate("CommandStore", "定时关机：已取消\n");
        break;
    // Kinds that change no settings (status and the like) get a default Reply, and nothing is
    // written.
    default:
        return {};
    }
    // Any setter returning false means the file was not written, so the confirmation line is
    // dropped.
    if (!ok)
        return Reply::failure(CommandLine::Failure, notWritten(settings.store));
    return Reply{CommandLine::Success, line, QString()};
}

QString status(const SettingsStore &store, bool running, const QDateTime &now)
{
    const Schedule schedule = Schedule::read(store);
    const QString alarm = schedule.alarmAt ? schedule.alarmAt->toString(QStringLiteral("HH:mm"))
                                           : QStringLiteral("off");
    QString shutdown = QStringLiteral("off");
    // A one-time shutdown whose moment has already passed prints as "off", even though it is still
    // stored.
    if (schedule.shutdownAt && !schedule.shutdownGoneBy(now.date(), now.time())) {
        shutdown = shownTime(*schedule.shutdownAt);
        if (!schedule.shutdownOnce)
            shutdown += QStringLiteral(" daily");
        else if (schedule.shutdownDay)
            shutdown += QStringLiteral(" once ") + schedule.shutdownDay->toString(Qt::ISODate);
        else
            shutdown += QStringLiteral(" once");
        // Only the value 1 adds the flag. An example line is "shutdown\t22:30:00 daily no-prompt".
        if (schedule.noPrompt == 1)
            shutdown += QStringLiteral(" no-prompt");
    }
    QString text;
    // Every field becomes "key<TAB>value<LF>", in the fixed order below.
    const auto add = [&text](const char *key, const QString &value) {
        text += QLatin1String(key) + QLatin1Char('\t') + value + QLatin1Char('\n');
    };
    add("alarm", alarm);
    add("alarm-message", CommandLine::escaped(AlarmSettings::read(store).message));
    add("chime", schedule.hourlyChime ? QStringLiteral("on") : QStringLiteral("off"));
    add("shutdown", shutdown);
    add("running", running ? QStringLiteral("yes") : QStringLiteral("no"));
    return text;
}

} // namespace CommandStore
