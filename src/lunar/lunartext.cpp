#include "lunar/lunartext.h"

#include <array>

namespace {

// Monday first, as the words' weekdays.
constexpr std::array<std::string_view, 7> kWeekdayAbbreviations{"Mon", "Tue", "Wed", "Thu",
                                                                "Fri", "Sat", "Sun"};

/// n as at least `width` decimal digits, zero-padded (a minus sign first if negative).
std::string number(int n, int width)
{
    char buf[16];
    int len = 0;
    unsigned u = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        buf[len++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    while (len < width)
        buf[len++] = '0';
    std::string out;
    if (n < 0)
        out += '-';
    while (len > 0)
        out += buf[--len];
    return out;
}

/// (year - 4) mod 60, without overflow at the ends of int: stem s mod 10, branch s mod 12.
std::size_t cycle(int lunarYear)
{
    return std::size_t(((lunarYear % 60 - 4) % 60 + 60) % 60);
}

/// Entry `n` (1-based) of `names`; "*" outside them.
template <std::size_t N> std::string_view nameOf(const std::array<std::string, N> &names, int n)
{
    return n >= 1 && n <= int(N) ? std::string_view(names[std::size_t(n - 1)]) : "*";
}

} // namespace

std::string lunarYearText(const LunarDate &date, const LunarWords &words)
{
    const std::size_t s = cycle(date.year);
    return fillPattern(words.lunarYear,
                       {words.stems[s % 10], words.branches[s % 12], words.animals[s % 12]});
}

std::string lunarMonthDayText(const LunarDate &date, const LunarWords &words)
{
    // A leap month -L is named after month L; -12 is the last that negates safely.
    const int m = date.month < 0 && date.month >= -12 ? -date.month : date.month;
    const std::string_view month = nameOf(words.months, m);
    const std::string_view day = nameOf(words.days, date.day);
    if (date.isLeapMonth())
        return fillPattern(words.monthDay, {fillPattern(words.leapMonth, {month}), day});
    return fillPattern(words.monthDay, {month, day});
}

LunarTooltipTexts lunarTooltipTexts(int year, int month, int day, const LunarWords &words)
{
    const auto date = LunarCalendar::fromGregorian(year, month, day);
    if (!date)
        return {};
    return {lunarYearText(*date, words), lunarMonthDayText(*date, words)};
}

std::string_view weekdayName(std::string_view abbreviation, const LunarWords &words)
{
    for (std::size_t i = 0; i < kWeekdayAbbreviations.size(); ++i) {
        if (kWeekdayAbbreviations[i] == abbreviation)
            return words.weekdays[i];
    }
    return {};
}

std::string gregorianText(int year, int month, int day, const LunarWords &words)
{
    return fillPattern(words.gregorianDate, {number(year, 4), number(month, 2), number(day, 2)});
}

std::string dateTooltip(std::string_view weekdayAbbreviation, int year, int month, int day,
                        const LunarTooltipTexts &lunar, const LunarWords &words)
{
    const std::string_view name = weekdayName(weekdayAbbreviation, words);
    if (name.empty())
        return std::string(weekdayAbbreviation);
    std::string s(name);
    s += gregorianText(year, month, day, words);
    s += lunar.yearText;
    s += lunar.monthDayText;
    return s;
}
