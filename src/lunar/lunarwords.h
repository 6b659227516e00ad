#pragma once

// The words and patterns the date tooltip is made of, in any language, in plain C++.
// The texts as written are Simplified Chinese; another language gets its copy through a
// translator, so the tooltip's order and punctuation are the translation's to choose.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

/// Marks `text` of `context` for the translation tools; the text itself, unchanged.
#ifndef ZIRVEL_TRANSLATE_NOOP
#define ZIRVEL_TRANSLATE_NOOP(context, text) text
#endif

/// The text of `source` (UTF-8) of `context` in some language, UTF-8; empty or the source
/// itself when there is no translation.
using LunarTranslator = std::function<std::string(const char *context, const char *source)>;

/// `source` through `translate`; the source when `translate` is empty or answers empty.
std::string translated(const LunarTranslator &translate, const char *context, const char *source);

/// `pattern` with "%1".."%9" replaced by the arguments in order. A placeholder with no argument,
/// and any other "%", stay as they are; the arguments are not searched for placeholders.
std::string fillPattern(std::string_view pattern, std::initializer_list<std::string_view> args);

/// The words of the tooltip in one language. Patterns take their parts as "%1", "%2"...
struct LunarWords {
    /// Monday to Sunday.
    std::array<std::string, 7> weekdays;
    /// %1 year (at least four digits), %2 month, %3 day (two digits each).
    std::string gregorianDate;
    /// %1 stem, %2 branch, %3 animal of the lunar year.
    std::string lunarYear;
    /// %1 month name (leap or not), %2 day name.
    std::string monthDay;
    /// %1 month name.
    std::string leapMonth;
    std::array<std::string, 10> stems;
    std::array<std::string, 12> branches;
    std::array<std::string, 12> animals;
    /// Months 1 to 12.
    std::array<std::string, 12> months;
    /// Days 1 to 30.
    std::array<std::string, 30> days;

    friend bool operator==(const LunarWords &, const LunarWords &) = default;
};

/// The words as written: Simplified Chinese.
const LunarWords &sourceLunarWords();

/// Every word passed through `translate`, context "LunarText"; a word without translation
/// stays as written.
LunarWords translatedLunarWords(const LunarTranslator &translate);
