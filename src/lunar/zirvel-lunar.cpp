// zirvel-lunar: the clock's date tooltip in a terminal.
//   zirvel-lunar                  today's tooltip text
//   zirvel-lunar YYYY-MM-DD       that date's tooltip text
//   zirvel-lunar --range FROM TO  one line a day: date, lunar year, month, day, tooltip (TAB)
// It speaks the user's language (the UI languages of the environment, as the clock does).
// The weekday abbreviation comes from the C locale (this program never calls setlocale): it
// only picks the weekday's name in that language. Output is UTF-8.

#include "language/language.h"
#include "lunar/lunarcalendar.h"
#include "lunar/lunarcli.h"
#include "lunar/lunartext.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitWriteError = 1;

using LunarCli::Ymd;

/// The language's text of `source` of `context`.
std::string inLanguage(const char *context, const char *source)
{
    return Language::translate(context, source).toStdString();
}

/// Standard output, written in large pieces straight to the descriptor, each
/// write checked: output that does not arrive is an error, never a success.
class Output {
public:
    void put(std::string_view text)
    {
        m_buffer += text;
        if (m_buffer.size() >= Chunk)
            flush();
    }
    /// Writes what is left and closes standard output, where the last
    /// delayed error shows; the exit status of the program.
    int finish()
    {
        flush();
        if (m_error == 0 && ::close(STDOUT_FILENO) != 0)
            m_error = errno;
        if (m_error == 0)
            return 0;
        // A reader that went away (| head) ends a filter without a word.
        if (m_error != EPIPE) {
            //: %1 the system's reason, e.g. "No space left on device".
            const std::string message = fillPattern(
                inLanguage("LunarCli", QT_TRANSLATE_NOOP("LunarCli", "无法写出输出：%1")),
                {std::strerror(m_error)});
            std::fprintf(stderr, "zirvel-lunar: %s\n", message.c_str());
        }
        return ExitWriteError;
    }

private:
    static constexpr std::size_t Chunk = 1 << 20;

    void flush()
    {
        std::size_t done = 0;
        while (m_error == 0 && done < m_buffer.size()) {
            const ssize_t n =
                ::write(STDOUT_FILENO, m_buffer.data() + done, m_buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                m_error = n < 0 ? errno : EIO;
            else
                done += std::size_t(n);
        }
        m_buffer.clear();
    }

    std::string m_buffer;
    int m_error = 0;
};

/// The abbreviated weekday name of a day number, as the C locale's strftime writes it.
std::string weekdayAbbreviation(std::int32_t dayNumber)
{
    std::tm tm{};
    tm.tm_wday = int(((dayNumber + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%a", &tm);
    return std::string(buf, n);
}

std::string tooltipFor(int year, int month, int day, const LunarWords &words)
{
    const std::int32_t dn = gregorian::dayNumber(year, month, day);
    return dateTooltip(weekdayAbbreviation(dn), year, month, day,
                       lunarTooltipTexts(year, month, day, words), words);
}

//: %1 the example date's tooltip.
constexpr char HelpText[] = QT_TRANSLATE_NOOP(
    "LunarCli",
    "用法：zirvel-lunar [YYYY-MM-DD]\n"
    "      zirvel-lunar --range FROM TO\n"
    "\n"
    "显示 Zirvel 时钟的日期提示：星期、公历日期和农历日期，默认为今天，\n"
    "也可以指定日期，例如：\n"
    "  $ zirvel-lunar 2006-01-13\n"
    "  %1\n"
    "\n"
    "  --range FROM TO  从 FROM 到 TO（含）每天一行，字段以 TAB 分隔：\n"
    "                   日期、农历年、农历月（闰月为负数）、农历日、提示文字\n"
    "  --help           显示本说明\n"
    "\n"
    "日期格式为 YYYY-MM-DD，范围 1900-01-31 至 2101-01-28（农历 1900 至 2100 年）。\n"
    "日期格式错误或超出范围时出错（退出状态 2）；输出无法写出时也出错（退出状态 1）。\n");

std::string helpText(const LunarWords &words)
{
    return fillPattern(inLanguage("LunarCli", HelpText), {tooltipFor(2006, 1, 13, words)});
}

void printToday(Output &out, const LunarWords &words)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    // Out of the table's range, like the clock, show the weekday and the Gregorian date only.
    out.put(tooltipFor(y, m, d, words) + '\n');
}

void printRange(Output &out, const Ymd &from, const Ymd &to, const LunarWords &words)
{
    const std::int32_t first = gregorian::dayNumber(from.year, from.month, from.day);
    const std::int32_t last = gregorian::dayNumber(to.year, to.month, to.day);
    Ymd g = from;
    std::string line;
    for (std::int32_t dn = first; dn <= last; ++dn) {
        const LunarDate l = *LunarCalendar::fromDayNumber(dn);
        const LunarTooltipTexts texts{lunarYearText(l, words), lunarMonthDayText(l, words)};
        line = LunarCli::formatDate(g);
        line += '\t';
        line += std::to_string(l.year);
        line += '\t';
        line += std::to_string(l.month);
        line += '\t';
        line += std::to_string(l.day);
        line += '\t';
        line += dateTooltip(weekdayAbbreviation(dn), g.year, g.month, g.day, texts, words);
        line += '\n';
        out.put(line);
        // Next Gregorian day.
        if (++g.day > gregorian::daysInMonth(g.year, g.month)) {
            g.day = 1;
            if (++g.month > 12) {
                g.month = 1;
                ++g.year;
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Language::use(Language::ofSystem());
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const LunarCli::Command command = LunarCli::parse(args, inLanguage);
    using Kind = LunarCli::Command::Kind;
    if (command.kind == Kind::Error) {
        std::fprintf(stderr, "%s\n", command.error.c_str());
        return ExitUsage;
    }
    const LunarWords words = translatedLunarWords(inLanguage);
    Output out;
    switch (command.kind) {
    case Kind::Help:
        out.put(helpText(words));
        break;
    case Kind::Today:
        printToday(out, words);
        break;
    case Kind::Date: {
        const Ymd &d = command.from;
        out.put(tooltipFor(d.year, d.month, d.day, words) + '\n');
        break;
    }
    case Kind::Range:
        printRange(out, command.from, command.to, words);
        break;
    case Kind::Error:
        break;
    }
    return out.finish();
}
