/*
 * Turns an argument list into a Command: today for no arguments, help for --help or -h, a range
 * for --range with two dates, a single date for one argument, and otherwise an Error command
 * carrying one translated message. parseDate() checks the exact shape and then asks
 * LunarCalendar::fromGregorian() whether the date can be converted. Messages translates through
 * the given LunarTranslator and puts the program prefix first. Any argument it echoes goes through
 * shownArgument(), which decodes UTF-8 itself, escapes backslashes, invisible code points and bad
 * bytes, and cuts the result at ShownLength.
 */
#include "lunar/lunarcli.h"

#include "lunar/lunarcalendar.h"

#include <cstdio>

namespace LunarCli {

namespace {

// Must match the context named in the marked texts below, or no translation is found.
constexpr char Context[] = "LunarCli";

/// The program's name before a message, as it begins every message in any language.
constexpr char Prefix[] = "zirvel-lunar: ";

//: A wrong command line: %1 what is wrong.
constexpr char TryHelp[] = ZIRVEL_TRANSLATE_NOOP("LunarCli", "%1；用法见 zirvel-lunar --help");
//: %1 the argument as given.
constexpr char NotADate[] = ZIRVEL_TRANSLATE_NOOP(
    "LunarCli", "'%1' 不是 1900-01-31 至 2101-01-28 之间的日期（YYYY-MM-DD）");
constexpr char RangeNeedsTwoDates[] =
    ZIRVEL_TRANSLATE_NOOP("LunarCli", "--range 需要两个日期：FROM 和 TO");
constexpr char FromAfterTo[] = ZIRVEL_TRANSLATE_NOOP("LunarCli", "FROM 晚于 TO");
constexpr char TooManyArguments[] = ZIRVEL_TRANSLATE_NOOP("LunarCli", "参数太多");
//: %1 the option as given.
constexpr char UnknownOption[] = ZIRVEL_TRANSLATE_NOOP("LunarCli", "未知选项 '%1'");

/// The messages of a command line in the language of a translator.
class Messages {
public:
    explicit Messages(const LunarTranslator &translate) : m_translate(translate) {}

    std::string usageError(std::string_view what) const
    {
        // Adds the pointer to --help; badDate() builds its message without it.
        return Prefix + fillPattern(text(TryHelp), {what});
    }
    /// usageError() of a marked text.
    std::string wrongUse(const char *source) const { return usageError(text(source)); }
    std::string unknownOption(std::string_view option) const
    {
        return usageError(fillPattern(text(UnknownOption), {shownArgument(option)}));
    }
    std::string badDate(std::string_view argument) const
    {
        return Prefix + fillPattern(text(NotADate), {shownArgument(argument)});
    }

private:
    std::string text(const char *source) const { return translated(m_translate, Context, source); }

    const LunarTranslator &m_translate;
};

// Command starts as Kind::Error, so only the message needs setting.
Command error(std::string message)
{
    Command c;
    c.error = std::move(message);
    return c;
}

/// The code point of the UTF-8 sequence at the start of `s` and its length;
/// length 0 when the bytes there are not a valid sequence.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view s)
{
    // Reads without bounds checks: the caller passes a non-empty view, and later bytes are read
    // only after the size test below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // 0xc0 and 0xc1 could only start overlong two-byte forms, and leads above 0xf4 encode beyond
    // U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        cp = lead & 0x1f;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        cp = lead & 0x0f;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    // A sequence cut short by the end of the text is invalid.
    if (s.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return {0, 0};
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    // `least` rejects overlong forms, e.g. E0 80 80 decodes to 0, below 0x800; UTF-16 surrogates
    // are rejected too.
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return {0, 0};
    return {cp, length};
}

/// Characters that change how a terminal shows the text after them, or that
/// cannot be seen.
bool isInvisible(char32_t cp)
{
    // C0 controls, DEL, C1 controls, soft hyphen, zero-width and direction marks, line and
    // paragraph separators, embeddings and overrides, the word-joiner block and the byte order
    // mark.
    return cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0) || cp == 0xad ||
           (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
           (cp >= 0x2060 && cp <= 0x206f) || cp == 0xfeff;
}

std::string escape(char32_t cp)
{
    switch (cp) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    char buf[12];
    if (cp < 0x80)
        std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(cp));
    else
        std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
    return buf;
}

} // namespace

std::optional<Ymd> parseDate(std::string_view s)
{
    // Length and dashes are checked first, so the digit reads below stay in bounds.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const Ymd d{digits(0, 4), digits(5, 2), digits(8, 2)};
    // -1 marks a non-digit, so a sign or space in any field is rejected.
    if (d.year < 0 || d.month < 0 || d.day < 0)
        return std::nullopt;
    // A well-formed date the lunar table cannot convert is rejected as well.
    if (!LunarCalendar::fromGregorian(d.year, d.month, d.day))
        return std::nullopt;
    return d;
}

std::string formatDate(const Ymd &d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

Command parse(std::span<const std::string_view> args, const LunarTranslator &translate)
{
    const Messages messages(translate);
    Command c;
    if (args.empty()) {
        c.kind = Command::Kind::Today;
        return c;
    }
    const std::string_view a1 = args[0];
    if (a1 == "--help" || a1 == "-h") {
        c.kind = Command::Kind::Help;
        return c;
    }
    if (a1 == "--range") {
        // Exactly two dates must follow; one or three are both this error.
        if (args.size() != 3)
            return error(messages.wrongUse(RangeNeedsTwoDates));
        const auto from = parseDate(args[1]);
        if (!from)
            return error(messages.badDate(args[1]));
        const auto to = parseDate(args[2]);
        if (!to)
            return error(messages.badDate(args[2]));
        // Dates are compared by day number; equal dates pass as a one-day range.
        if (gregorian::dayNumber(from->year, from->month, from->day) >
            gregorian::dayNumber(to->year, to->month, to->day))
            return error(messages.wrongUse(FromAfterTo));
        c.kind = Command::Kind::Range;
        c.from = *from;
        c.to = *to;
        return c;
    }
    if (args.size() != 1)
        return error(messages.wrongUse(TooManyArguments));
    // A dash followed by a non-digit counts as an option, while "-" alone or "-2024..." falls
    // through to the date error.
    if (a1.size() > 1 && a1[0] == '-' && !(a1[1] >= '0' && a1[1] <= '9'))
        return error(messages.unknownOption(a1));
    const auto d = parseDate(a1);
    if (!d)
        return error(messages.badDate(a1));
    c.kind = Command::Kind::Date;
    c.from = *d;
    return c;
}

std::string shownArgument(std::string_view text)
{
    std::string out;
    // Counts shown width: an escape counts its full length, any other character counts one.
    std::size_t shown = 0; // characters so far
    while (!text.empty()) {
        const auto [cp, length] = decodeUtf8(text);
        std::string piece;
        std::size_t width = 1;
        // An invalid byte is shown as \xNN and only that byte is consumed, so decoding resumes at
        // the next byte.
        if (length == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x",
                          unsigned(static_cast<unsigned char>(text[0])));
            piece = buf;
            width = piece.size();
        } else if (cp == '\\') {
            piece = "\\\\";
            width = 2;
        } else if (isInvisible(cp)) {
            piece = escape(cp);
            width = piece.size();
        } else {
            piece = text.substr(0, length);
        }
        // Cuts before a piece that would pass the limit: with 39 shown, "\n" (width 2) makes 41,
        // so "..." follows instead; the dots are not counted.
        if (shown + width > ShownLength) {
            out += "...";
            break;
        }
        out += piece;
        shown += width;
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

} // namespace LunarCli
