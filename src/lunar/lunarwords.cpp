/*
 * Builds the date tooltip's words in one language from tables of source texts, each marked for the
 * translation tools. Every word passes through a translator and falls back to its source text, and
 * the results fill a LunarWords. fillPattern then puts the parts into a chosen pattern.
 * sourceLunarWords builds the set once with no translator, so it holds the source texts as
 * written.
 */
#include "lunar/lunarwords.h"

#include <cstddef>

namespace {

// Lookups use this constant, while the translation tools read the literal in each
// ZIRVEL_TRANSLATE_NOOP call, so the two must name the same context or no translation is found.
constexpr char Context[] = "LunarText";

// Index 0 is Monday and 6 is Sunday. translateAll takes this table and LunarWords::weekdays with
// one N, so the two sizes must match or the code does not compile.
constexpr std::array<const char *, 7> Weekdays{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "星期一"), ZIRVEL_TRANSLATE_NOOP("LunarText", "星期二"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "星期三"), ZIRVEL_TRANSLATE_NOOP("LunarText", "星期四"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "星期五"), ZIRVEL_TRANSLATE_NOOP("LunarText", "星期六"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "星期日"),
};

//: The date tooltip's Gregorian part, after the weekday: %1 year, %2 month, %3 day (digits).
constexpr char GregorianDate[] = ZIRVEL_TRANSLATE_NOOP("LunarText", " 公历：%1年%2月%3日");
//: The date tooltip's lunar year, after the Gregorian part and before the lunar month and day:
//: %1 heavenly stem, %2 earthly branch, %3 zodiac animal.
constexpr char LunarYear[] = ZIRVEL_TRANSLATE_NOOP("LunarText", " 农历：%1%2年(%3)");
//: The lunar month and day: %1 month name, %2 day name.
constexpr char MonthDay[] = ZIRVEL_TRANSLATE_NOOP("LunarText", "%1%2");
//: A leap lunar month: %1 the name of the month it repeats.
constexpr char LeapMonth[] = ZIRVEL_TRANSLATE_NOOP("LunarText", "闰%1");

// Ten stems here, and twelve branches and animals below. LunarWords gives each table the same size
// and index order.
constexpr std::array<const char *, 10> Stems{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "甲"), ZIRVEL_TRANSLATE_NOOP("LunarText", "乙"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "丙"), ZIRVEL_TRANSLATE_NOOP("LunarText", "丁"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "戊"), ZIRVEL_TRANSLATE_NOOP("LunarText", "己"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "庚"), ZIRVEL_TRANSLATE_NOOP("LunarText", "辛"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "壬"), ZIRVEL_TRANSLATE_NOOP("LunarText", "癸"),
};

constexpr std::array<const char *, 12> Branches{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "子"), ZIRVEL_TRANSLATE_NOOP("LunarText", "丑"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "寅"), ZIRVEL_TRANSLATE_NOOP("LunarText", "卯"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "辰"), ZIRVEL_TRANSLATE_NOOP("LunarText", "巳"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "午"), ZIRVEL_TRANSLATE_NOOP("LunarText", "未"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "申"), ZIRVEL_TRANSLATE_NOOP("LunarText", "酉"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "戌"), ZIRVEL_TRANSLATE_NOOP("LunarText", "亥"),
};

constexpr std::array<const char *, 12> Animals{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "鼠"), ZIRVEL_TRANSLATE_NOOP("LunarText", "牛"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "虎"), ZIRVEL_TRANSLATE_NOOP("LunarText", "兔"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "龙"), ZIRVEL_TRANSLATE_NOOP("LunarText", "蛇"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "马"), ZIRVEL_TRANSLATE_NOOP("LunarText", "羊"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "猴"), ZIRVEL_TRANSLATE_NOOP("LunarText", "鸡"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "狗"), ZIRVEL_TRANSLATE_NOOP("LunarText", "猪"),
};

// With "月": month 11 and day 11 are both "十一" without it, and one text has one
// translation.
constexpr std::array<const char *, 12> Months{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "正月"),   ZIRVEL_TRANSLATE_NOOP("LunarText", "二月"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "三月"),   ZIRVEL_TRANSLATE_NOOP("LunarText", "四月"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "五月"),   ZIRVEL_TRANSLATE_NOOP("LunarText", "六月"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "七月"),   ZIRVEL_TRANSLATE_NOOP("LunarText", "八月"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "九月"),   ZIRVEL_TRANSLATE_NOOP("LunarText", "十月"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十一月"), ZIRVEL_TRANSLATE_NOOP("LunarText", "腊月"),
};

// The index is the day minus one, from day 1 at index 0 to day 30 at index 29.
constexpr std::array<const char *, 30> Days{
    ZIRVEL_TRANSLATE_NOOP("LunarText", "初一"), ZIRVEL_TRANSLATE_NOOP("LunarText", "初二"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "初三"), ZIRVEL_TRANSLATE_NOOP("LunarText", "初四"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "初五"), ZIRVEL_TRANSLATE_NOOP("LunarText", "初六"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "初七"), ZIRVEL_TRANSLATE_NOOP("LunarText", "初八"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "初九"), ZIRVEL_TRANSLATE_NOOP("LunarText", "初十"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十一"), ZIRVEL_TRANSLATE_NOOP("LunarText", "十二"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十三"), ZIRVEL_TRANSLATE_NOOP("LunarText", "十四"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十五"), ZIRVEL_TRANSLATE_NOOP("LunarText", "十六"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十七"), ZIRVEL_TRANSLATE_NOOP("LunarText", "十八"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "十九"), ZIRVEL_TRANSLATE_NOOP("LunarText", "二十"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "廿一"), ZIRVEL_TRANSLATE_NOOP("LunarText", "廿二"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "廿三"), ZIRVEL_TRANSLATE_NOOP("LunarText", "廿四"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "廿五"), ZIRVEL_TRANSLATE_NOOP("LunarText", "廿六"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "廿七"), ZIRVEL_TRANSLATE_NOOP("LunarText", "廿八"),
    ZIRVEL_TRANSLATE_NOOP("LunarText", "廿九"), ZIRVEL_TRANSLATE_NOOP("LunarText", "三十"),
};

// Both arrays share N, so a table and its field cannot differ in length. Each slot is filled, none
// is left empty.
template <std::size_t N>
void translateAll(std::array<std::string, N> &to, const std::array<const char *, N> &from,
                  const LunarTranslator &translate)
{
    for (std::size_t i = 0; i < N; ++i)
        to[i] = translated(translate, Context, from[i]);
}

} // namespace

std::string translated(const LunarTranslator &translate, const char *context, const char *source)
{
    // An empty std::function counts as no translator, as in sourceLunarWords, and calling it would
    // throw.
    if (translate) {
        std::string text = translate(context, source);
        // An empty answer counts as no translation, so the source is shown rather than a blank.
        if (!text.empty())
            return text;
    }
    // source must point to a NUL-terminated string, because std::string is built from it here.
    return source;
}

// Only one digit follows '%', so "%10" becomes the first argument followed by "0". For "%2-%1"
// with {"a", "b"} the result is "b-a". "%3" with two arguments stays "%3", and "%%1" gives "%a"
// because the first '%' is copied as it is.
std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    // The reserve is only a guess at the size, and out still grows as arguments are appended.
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // The digit becomes a zero-based index: '1' gives 0 and '9' gives 8.
            const auto n = std::size_t(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args.begin()[n];
                // Steps past the digit as well as the '%'. The argument is appended without being
                // scanned, so a "%1" inside it stays as written.
                ++i;
                continue;
            }
        }
        // Text that is no placeholder, or a placeholder with no argument, is copied one byte at a
        // time. Multi-byte UTF-8 therefore passes through unchanged.
        out += pattern[i];
    }
    return out;
}

// The translator is called once per word, 87 times in all: 7 weekdays, 4 patterns, 10 stems, 12
// branches, 12 animals, 12 months and 30 days. Each call writes only its own field, so the order
// of the calls does not matter.
LunarWords translatedLunarWords(const LunarTranslator &translate)
{
    LunarWords w;
    translateAll(w.weekdays, Weekdays, translate);
    w.gregorianDate = translated(translate, Context, GregorianDate);
    w.lunarYear = translated(translate, Context, LunarYear);
    w.monthDay = translated(translate, Context, MonthDay);
    w.leapMonth = translated(translate, Context, LeapMonth);
    translateAll(w.stems, Stems, translate);
    translateAll(w.branches, Branches, translate);
    translateAll(w.animals, Animals, translate);
    translateAll(w.months, Months, translate);
    translateAll(w.days, Days, translate);
    return w;
}

const LunarWords &sourceLunarWords()
{
    // Built on the first call only; C++ makes this static initialisation thread-safe. The empty
    // translator makes translated return every source text, and the reference stays valid for the
    // rest of the program.
    static const LunarWords words = translatedLunarWords({});
    return words;
}
