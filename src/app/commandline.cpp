/*
 * Turns the program's command-line arguments into one Command and words every rejection as a
 * translated "zirvel：" line. The caller also gets help and version texts, the escaping used to
 * show user text safely, and the JSON forms used to pass a request's arguments and a Reply between
 * processes. parse() makes one pass over the arguments against the Options table, then checks the
 * chosen command's value and whether the options that only add to it fit that command.
 */
#include "app/commandline.h"

#include "language/language.h"
#include "settings/shutdownsettings.h"
#include "time/timeentry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>

namespace CommandLine {

namespace {

using Kind = Command::Kind;

/// How an option is written: whether it takes a value, and whether it is a
/// command of its own or only adds to one.
struct Option {
    const char *name;
    bool takesValue;
    bool isCommand;
    Kind kind;        ///< commands: the kind; for the options taking values, refined below
    const char *form; ///< the accepted value, for messages (translated); "" without a value
};

// Options that are not commands carry Kind::Error; their kind is never read, because parse() takes
// a kind only from a command option.
constexpr std::array Options{
    Option{"--alarm", true, true, Kind::Alarm, QT_TRANSLATE_NOOP("CommandLine", "HH:MM 或 off")},
    Option{"--message", true, false, Kind::Error, "TEXT"},
    Option{"--chime", true, true, Kind::Chime, QT_TRANSLATE_NOOP("CommandLine", "on 或 off")},
    Option{"--shutdown-at", true, true, Kind::ShutdownAt, "HH:MM"},
    Option{"--daily", false, false, Kind::Error, ""},
    Option{"--no-prompt", false, false, Kind::Error, ""},
    Option{"--shutdown-in", true, true, Kind::ShutdownIn, "MINUTES"},
    Option{"--cancel", false, true, Kind::Cancel, ""},
    Option{"--status", false, true, Kind::Status, ""},
    Option{"--show", false, true, Kind::Show, ""},
    Option{"--hide", false, true, Kind::Hide, ""},
    Option{"--quit", false, true, Kind::Quit, ""},
    Option{"--help", false, true, Kind::Help, ""},
    Option{"--version", false, true, Kind::Version, ""},
};

// The name must match exactly, so a caller passes "--alarm" rather than "--alarm=7:00".
const Option *findOption(const QString &name)
{
    for (const Option &o : Options) {
        if (name == QLatin1String(o.name))
            return &o;
    }
    return nullptr;
}

Command error(const QString &line)
{
    Command c;
    c.kind = Kind::Error;
    c.error = Language::translate("CommandLine", "zirvel：") + line;
    return c;
}

/// Whether a terminal shows `u` in a way that hides or reorders the text
/// around it: the bidirectional controls and the line and paragraph separators.
bool isLayoutControl(char16_t u)
{
    return u == 0x061c || u == 0x200e || u == 0x200f || (u >= 0x202a && u <= 0x202e) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
}

/// The text in quotes, as one quiet line (see escaped()), a long text cut:
/// at most 40 characters of it, shown in at most 160.
QString quoted(const QString &text)
{
    // For example, 50 ASCII letters keep 40 and get "..."; 40 copies of U+202E escape to 6
    // characters each (240, which is over 160), so kept drops to 26 (156 characters). At kept 0
    // the text is empty, so the loop always ends.
    constexpr qsizetype Longest = 40, LongestShown = 4 * Longest;
    qsizetype kept = qMin(text.size(), Longest);
    QString shown;
    for (;; --kept) {
        if (kept > 0 && kept < text.size() && text.at(kept - 1).isHighSurrogate())
            continue; // not half a character
        shown = escaped(text.left(kept));
        if (shown.size() <= LongestShown)
            break;
    }
    if (kept < text.size())
        shown += QStringLiteral("...");
    return Language::translate("CommandLine", "“%1”").arg(shown);
}

QString timeForm()
{
    return Language::translate("CommandLine", "HH:MM（时 0–23，分 0–59，整数）");
}

/// "HH:MM" with a whole hour 0-23 and a whole minute 0-59, as the dialogs'
/// boxes accept them ("7:05", "07:5").
bool splitTime(const QString &text, QString *hour, QString *minute)
{
    // Signs, spaces and a missing side such as "7:" or ":05" fail the pattern. Nine digits stay
    // below an int's limit. The range is left to TimeEntry::wholeValue.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,9}:[0-9]{1,9}")));
    if (!form.match(text).hasMatch())
        return false;
    // The pattern allows exactly one colon, so parts always has two entries.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (!TimeEntry::wholeValue(TimeEntry::Field::Hour, parts[0]) ||
        !TimeEntry::wholeValue(TimeEntry::Field::Minute, parts[1]))
        return false;
    *hour = parts[0];
    *minute = parts[1];
    return true;
}

std::optional<bool> onOff(const QString &text)
{
    // Case is ignored, so "ON" and "Off" count; any other text, including empty, gives nullopt.
    if (text.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<int> countdownMinutes(const QString &text)
{
    // At most four digits and no sign, so toInt cannot overflow. Anything above LongestCountdown
    // is rejected, and 0 is accepted.
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}")));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int minutes = text.toInt();
    if (minutes > ShutdownSettings::LongestCountdown)
        return std::nullopt;
    return minutes;
}

} // namespace

QString escaped(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '\\')
            shown += QLatin1String("\\\\");
        else if (u == '\n')
            shown += QLatin1String("\\n");
        else if (u == '\r')
            shown += QLatin1String("\\r");
        else if (u == '\t')
            shown += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            shown += text.mid(i++, 2);
        else if (c.isSurrogate() || isLayoutControl(u))
            shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// Only these kinds write settings; Status, Show, Hide, Quit, Help, Version, Start and Error leave
// them as they are.
bool Command::changesSettings() const
{
    switch (kind) {
    case Kind::Alarm:
    case Kind::AlarmOff:
    case Kind::Chime:
    case Kind::ShutdownAt:
    case Kind::ShutdownIn:
    case Kind::Cancel:
        return true;
    default:
        return false;
    }
}

// An empty argument list starts the clock. Otherwise every argument must be a known option, given
// once, with at most one command among them. A value is checked against its command, and
// "--message", "--daily" and "--no-prompt" are then checked against the final kind. The first
// problem found is returned as an Error.
Command parse(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        Command c;
        c.kind = Kind::Start;
        return c;
    }
    const Option *command = nullptr;
    QString commandValue;
    std::optional<QString> message;
    bool daily = false;
    bool noPrompt = false;
    QStringList seen;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Any word that is not an option fails, even after a complete command: "--alarm 7:00
        // extra" is rejected at "extra".
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return error(
                Language::translate("CommandLine", "多余的参数 %1，可用的选项见 zirvel --help")
                    .arg(quoted(argument)));
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option *option = findOption(name);
        if (!option)
            return error(
                Language::translate("CommandLine", "未知的选项 %1，可用的选项见 zirvel --help")
                    .arg(quoted(name)));
        // seen holds bare names, so "--alarm=1:00 --alarm 2:00" counts as a repeat just as
        // "--daily --daily" does.
        if (seen.contains(name))
            return error(Language::translate("CommandLine", "%1 只能给一次").arg(name));
        seen << name;

        QString value;
        if (option->takesValue) {
            // "--alarm=7:00" and "--alarm 7:00" give the same value. The separate form takes the
            // next argument whatever it is, so "--message -x" yields "-x".
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return error(Language::translate("CommandLine", "%1 缺少值，应为 %2")
                                 .arg(name, Language::translate("CommandLine", option->form)));
        } else if (equals >= 0) {
            return error(Language::translate("CommandLine", "%1 不带值").arg(name));
        }

        if (option->isCommand) {
            if (command)
                return error(
                    Language::translate("CommandLine", "%1 和 %2 不能同时使用，一次只给一个命令")
                        .arg(QLatin1String(command->name), name));
            command = option;
            commandValue = value;
        } else if (name == QLatin1String("--message")) {
            message = value;
        } else if (name == QLatin1String("--daily")) {
            daily = true;
        } else {
            noPrompt = true;
        }
    }

    Command c;
    // With no command the kind stays Error. The list was not empty and every entry was an option,
    // so at least one of --message, --daily or --no-prompt was given, and a check below turns it
    // into its own message.
    c.kind = command ? command->kind : Kind::Error;
    const QString name = command ? QString::fromLatin1(command->name) : QString();
    switch (c.kind) {
    case Kind::Alarm:
        // Only a parsed "off" equals false; "on" and any other text go to splitTime, so "--alarm
        // on" is an error.
        if (const std::optional<bool> on = onOff(commandValue); on == false) {
            c.kind = Kind::AlarmOff;
        } else if (!splitTime(commandValue, &c.hour, &c.minute)) {
            return error(Language::translate("CommandLine", "%1 的值 %2 不对，应为 %3或 off")
                             .arg(name, quoted(commandValue), timeForm()));
        }
        break;
    case Kind::Chime:
        if (const std::optional<bool> on = onOff(commandValue))
            c.on = *on;
        else
            return error(Language::translate("CommandLine", "%1 的值 %2 不对，应为 on 或 off")
                             .arg(name, quoted(commandValue)));
        break;
    case Kind::ShutdownAt:
        if (!splitTime(commandValue, &c.hour, &c.minute))
            return error(Language::translate("CommandLine", "%1 的值 %2 不对，应为 %3")
                             .arg(name, quoted(commandValue), timeForm()));
        break;
    case Kind::ShutdownIn:
        if (const std::optional<int> minutes = countdownMinutes(commandValue))
            c.minutes = *minutes;
        else
            return error(
                Language::translate("CommandLine", "%1 的值 %2 不对，应为 0 到 %3 的整数分钟")
                    .arg(name, quoted(commandValue))
                    .arg(ShutdownSettings::LongestCountdown));
        break;
    default:
        break;
    }

    // Alarm here excludes AlarmOff, so "--alarm off --message x" is rejected.
    if (message && c.kind != Kind::Alarm)
        return error(Language::translate("CommandLine", "--message 只能与 --alarm HH:MM 一起使用"));
    if (daily && c.kind != Kind::ShutdownAt)
        return error(
            Language::translate("CommandLine", "--daily 只能与 --shutdown-at HH:MM 一起使用"));
    if (noPrompt && c.kind != Kind::ShutdownAt && c.kind != Kind::ShutdownIn)
        return error(Language::translate(
            "CommandLine",
            "--no-prompt 只能与 --shutdown-at HH:MM 或 --shutdown-in MINUTES 一起使用"));
    // The options that add to a command are copied only after every check has passed.
    c.message = message;
    c.daily = daily;
    c.noPrompt = noPrompt;
    return c;
}

QString helpText()
{
    return Language::translate(
        "CommandLine",
        "zirvel                                   启动时钟（已在运行时把它调到前面）\n"
        "zirvel --alarm HH:MM [--message TEXT]    设置每日闹钟并打开它\n"
        "zirvel --alarm off                       关闭闹钟（时间和提示信息保留）\n"
        "zirvel --chime on|off                    打开或关闭整点报时\n"
        "zirvel --shutdown-at HH:MM [--daily] [--no-prompt]\n"
        "                                         在这个时间关机：一次（下一次到这个时间时），"
        "或每天\n"
        "zirvel --shutdown-in MINUTES [--no-prompt]\n"
        "                                         MINUTES（0–1440）分钟后关机，精确到秒，一次\n"
        "zirvel --cancel                          取消定时关机，包括正在倒计时的警告\n"
        "zirvel --status                          列出设定了什么，每项一行“键<TAB>值”，"
        "供脚本读取：\n"
        "                                         alarm、alarm-message、chime、shutdown（时间、"
        "\"daily\" 或 \"once\"、\"no-prompt\"），\n"
        "                                         以及 \"running\" yes/no\n"
        "zirvel --show | --hide | --quit          显示时钟窗口、隐藏到任务栏，或退出时钟\n"
        "zirvel --help | --version\n");
}

QString versionText()
{
    return QStringLiteral("Zirvel " ZIRVEL_VERSION "\n");
}

// The text gets its newline here, and out stays empty.
Reply Reply::failure(int exitCode, const QString &line)
{
    return Reply{exitCode, QString(), line + QLatin1Char('\n')};
}

QByteArray Reply::toJson() const
{
    // Compact JSON with three keys, which fromJson() reads back.
    const QJsonObject o{{QStringLiteral("exit"), exitCode},
                        {QStringLiteral("out"), out},
                        {QStringLiteral("err"), err}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Reply> Reply::fromJson(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    // A missing or non-numeric "exit" rejects the reply; a missing "out" or "err" reads as an
    // empty string.
    if (!o.value(QStringLiteral("exit")).isDouble())
        return std::nullopt;
    return Reply{o.value(QStringLiteral("exit")).toInt(), o.value(QStringLiteral("out")).toString(),
                 o.value(QStringLiteral("err")).toString()};
}

QByteArray requestJson(const QStringList &arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
}

// One non-string element rejects the whole request rather than dropping that element.
std::optional<QStringList> requestFromJson(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray())
        return std::nullopt;
    QStringList arguments;
    for (const QJsonValue &v : doc.array()) {
        if (!v.isString())
            return std::nullopt;
        arguments << v.toString();
    }
    return arguments;
}

} // namespace CommandLine
