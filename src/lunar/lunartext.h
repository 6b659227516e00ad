#pragma once

// The texts of the date tooltip, UTF-8, plain C++, in the language of the words given (the
// words as written, Simplified Chinese, by default).
//   full tooltip: weekday name + Gregorian text + lunar year text + lunar month-day text
//   "星期五 公历：2006年01月13日 农历：乙酉年(鸡)腊月十四"

#include "lunar/lunarcalendar.h"
#include "lunar/lunarwords.h"

#include <string>
#include <string_view>

/// The words' lunar year pattern, e.g. " 农历：" + stem + branch + "年(" + animal + ")",
/// " 农历：乙酉年(鸡)".
std::string lunarYearText(const LunarDate &date, const LunarWords &words = sourceLunarWords());

/// The words' month-day pattern of the month name (the leap pattern around it in a leap month)
/// and the day name, e.g. "腊月十四", "闰二月初一", "十一月十七".
std::string lunarMonthDayText(const LunarDate &date, const LunarWords &words = sourceLunarWords());

/// The two lunar texts of the tooltip, computed once for the start-up date. Both are empty
/// when the date is out of the lunar table's range (or impossible): the tooltip then ends with
/// the Gregorian part, with no trailing blank.
struct LunarTooltipTexts {
    std::string yearText;
    std::string monthDayText;
};
LunarTooltipTexts lunarTooltipTexts(int year, int month, int day,
                                    const LunarWords &words = sourceLunarWords());

/// The weekday name of an English abbreviation "Mon".."Sun" (exact, case-sensitive); empty for
/// anything else.
std::string_view weekdayName(std::string_view abbreviation,
                             const LunarWords &words = sourceLunarWords());

/// The words' Gregorian pattern of year-month-day (four-digit year, two-digit month and day),
/// e.g. " 公历：2006年01月13日".
std::string gregorianText(int year, int month, int day,
                          const LunarWords &words = sourceLunarWords());

/// The tooltip: for one of the seven abbreviations, the weekday name,
/// the Gregorian text of year-month-day and the two lunar texts; for any other abbreviation,
/// the bare abbreviation.
std::string dateTooltip(std::string_view weekdayAbbreviation, int year, int month, int day,
                        const LunarTooltipTexts &lunar,
                        const LunarWords &words = sourceLunarWords());
