// The tooltip texts.

#include "lunar/lunartext.h"

#include <QTest>

#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

/// A translator's table: source to translation.
using Translations = QMap<QString, QString>;

// Converts the UTF-8 std::string results of the lunar functions to QString, so QCOMPARE can check
// them against the Chinese literals and print both sides readably when they differ.
QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

class TestLunarText : public QObject {
    Q_OBJECT

private slots:
    void lunarTexts_data();
    void lunarTexts();
    void tooltip_data();
    void tooltip();
    void gregorianPart();
    void namesOfAnyNumber_data();
    void namesOfAnyNumber();
    void wordsAsWrittenShowEveryDayAsBefore();
    void translatedWords_data();
    void translatedWords();
};

// Rows cover an ordinary month, leap months, a new year's day, a thirtieth day and the last
// supported date. They also cover the dates just outside the table on either side, 2101-01-29 and
// 1900-01-30, where both texts are expected to be empty.
void TestLunarText::lunarTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<QString>("monthDayText");

    QTest::newRow("2006-01-13 腊月")
        << QDate(2006, 1, 13) << u" 农历：乙酉年(鸡)"_s << u"腊月十四"_s;
    QTest::newRow("2004-03-21 leap month")
        << QDate(2004, 3, 21) << u" 农历：甲申年(猴)"_s << u"闰二月初一"_s;
    QTest::newRow("2006-01-29 正月初一")
        << QDate(2006, 1, 29) << u" 农历：丙戌年(狗)"_s << u"正月初一"_s;
    QTest::newRow("2026-12-25 十一月")
        << QDate(2026, 12, 25) << u" 农历：丙午年(马)"_s << u"十一月十七"_s;
    QTest::newRow("2033-12-22 leap 十一月")
        << QDate(2033, 12, 22) << u" 农历：癸丑年(牛)"_s << u"闰十一月初一"_s;
    QTest::newRow("2017-08-21 三十")
        << QDate(2017, 8, 21) << u" 农历：丁酉年(鸡)"_s << u"闰六月三十"_s;
    QTest::newRow("2101-01-28 last day")
        << QDate(2101, 1, 28) << u" 农历：庚申年(猴)"_s << u"腊月廿九"_s;
    QTest::newRow("2101-01-29 out of range") << QDate(2101, 1, 29) << QString() << QString();
    QTest::newRow("1900-01-30 out of range") << QDate(1900, 1, 30) << QString() << QString();
}

// Checks two routes to the same strings: lunarTooltipTexts straight from the Gregorian date, and
// lunarYearText and lunarMonthDayText on the converted date.
void TestLunarText::lunarTexts()
{
    QFETCH(QDate, date);
    QFETCH(QString, yearText);
    QFETCH(QString, monthDayText);

    const LunarTooltipTexts t = lunarTooltipTexts(date.year(), date.month(), date.day());
    QCOMPARE(qs(t.yearText), yearText);
    QCOMPARE(qs(t.monthDayText), monthDayText);
    // Out-of-range rows convert to nothing, so for them only the direct route is checked, and it
    // must give empty strings.
    if (const auto l = LunarCalendar::fromGregorian(date.year(), date.month(), date.day())) {
        QCOMPARE(qs(lunarYearText(*l)), yearText);
        QCOMPARE(qs(lunarMonthDayText(*l)), monthDayText);
    }
}

// Separates the date the lunar part was computed for from the date the mouse moves on, since a
// running program keeps its start-up lunar texts.
void TestLunarText::tooltip_data()
{
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QDate>("now");     // the date of the mouse move
    QTest::addColumn<QDate>("startUp"); // the date the lunar texts were computed for
    QTest::addColumn<QString>("expected");

    QTest::newRow("2006-01-13") << "Fri" << QDate(2006, 1, 13) << QDate(2006, 1, 13)
                                << u"星期五 公历：2006年01月13日 农历：乙酉年(鸡)腊月十四"_s;
    QTest::newRow("2004-03-21 leap month")
        << "Sun" << QDate(2004, 3, 21) << QDate(2004, 3, 21)
        << u"星期日 公历：2004年03月21日 农历：甲申年(猴)闰二月初一"_s;
    QTest::newRow("month 11") << "Wed" << QDate(2026, 12, 9) << QDate(2026, 12, 9)
                              << u"星期三 公历：2026年12月09日 农历：丙午年(马)十一月初一"_s;
    // Running past midnight: new weekday and date, the lunar part of the start-up day.
    QTest::newRow("past midnight") << "Sat" << QDate(2006, 1, 14) << QDate(2006, 1, 13)
                                   << u"星期六 公历：2006年01月14日 农历：乙酉年(鸡)腊月十四"_s;
    // Started out of range: weekday and Gregorian part only, no trailing blank.
    QTest::newRow("start-up out of range")
        << "Sat" << QDate(2101, 1, 29) << QDate(2101, 1, 29) << u"星期六 公历：2101年01月29日"_s;
    QTest::newRow("start-up 1899")
        << "Sun" << QDate(1899, 12, 31) << QDate(1899, 12, 31) << u"星期日 公历：1899年12月31日"_s;
    // Any other abbreviation: the bare abbreviation.
    QTest::newRow("lower case") << "fri" << QDate(2006, 1, 13) << QDate(2006, 1, 13) << "fri";
    QTest::newRow("German") << "Fr." << QDate(2006, 1, 13) << QDate(2006, 1, 13) << "Fr.";
    QTest::newRow("Chinese") << u"周五"_s << QDate(2006, 1, 13) << QDate(2006, 1, 13) << u"周五"_s;
    QTest::newRow("long name") << "Friday" << QDate(2006, 1, 13) << QDate(2006, 1, 13) << "Friday";
    QTest::newRow("empty") << "" << QDate(2006, 1, 13) << QDate(2006, 1, 13) << "";
    // The seven names, Monday 9 January 2006 to Sunday 15 January.
    const QStringList rows{u"Mon 星期一 09 初十"_s, u"Tue 星期二 10 十一"_s,
                           u"Wed 星期三 11 十二"_s, u"Thu 星期四 12 十三"_s,
                           u"Fri 星期五 13 十四"_s, u"Sat 星期六 14 十五"_s,
                           u"Sun 星期日 15 十六"_s};
    // Each row string holds the abbreviation, the weekday name, the day of month and the lunar
    // day. For example, "Fri 星期五 13 十四" becomes the date 2006-01-13 and the text "星期五
    // 公历：2006年01月13日 农历：乙酉年(鸡)腊月十四".
    for (const QString &r : rows) {
        const QStringList f = r.split(u' ');
        const QDate d(2006, 1, f[2].toInt());
        // "%s" keeps the abbreviation from being read as a format, and the row is named after it.
        QTest::addRow("%s", qPrintable(f[0]))
            << f[0] << d << d
            << f[1] + u" 公历：2006年01月"_s + f[2] + u"日 农历：乙酉年(鸡)腊月"_s + f[3];
    }
}

// The lunar texts come from startUp while dateTooltip gets now, so the weekday and Gregorian part
// follow now and the lunar part stays that of startUp.
void TestLunarText::tooltip()
{
    QFETCH(QString, abbreviation);
    QFETCH(QDate, now);
    QFETCH(QDate, startUp);
    QFETCH(QString, expected);

    const LunarTooltipTexts lunar =
        lunarTooltipTexts(startUp.year(), startUp.month(), startUp.day());
    QCOMPARE(qs(dateTooltip(abbreviation.toStdString(), now.year(), now.month(), now.day(), lunar)),
             expected);
}

// The year is zero-padded to four digits and never cut: 987 gives 0987, and 12345 stays five
// digits.
void TestLunarText::gregorianPart()
{
    QCOMPARE(qs(gregorianText(2006, 1, 13)), u" 公历：2006年01月13日"_s);
    QCOMPARE(qs(gregorianText(987, 12, 1)), u" 公历：0987年12月01日"_s);
    QCOMPARE(qs(gregorianText(12345, 1, 1)), u" 公历：12345年01月01日"_s);
    // " 农历：" and " 公历：" begin with U+0020 and end with the full-width colon U+FF1A.
    const QString g = qs(gregorianText(2006, 1, 13));
    // The prefix is a space, two ideographs and a colon, each one UTF-16 unit, so the colon sits
    // at index 3.
    QCOMPARE(g.at(0), QChar(0x20));
    QCOMPARE(g.at(3), QChar(0xFF1A));
    const QString y = qs(lunarTooltipTexts(2006, 1, 13).yearText);
    QCOMPARE(y.at(0), QChar(0x20));
    QCOMPARE(y.at(3), QChar(0xFF1A));
    // The parentheses around the animal are the ASCII ones, not full-width.
    QVERIFY(y.contains(u'(') && y.contains(u')'));
}

// The name tables answer for every int, the extremes included (found by fuzzing).
void TestLunarText::namesOfAnyNumber_data()
{
    // The expected values pin the names at the int extremes, where a modulo on a negative number
    // or an overflow would pick another entry. An asterisk stands where a month or day number has
    // no name.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("stemBranchAnimal");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::newRow("2006") << 2006 << u"丙戌狗"_s << u"*"_s << u"*"_s;
    QTest::newRow("4") << 4 << u"甲子鼠"_s << u"四"_s << u"初四"_s;
    QTest::newRow("-12") << -12 << u"戊申猴"_s << u"腊"_s << u"*"_s;
    QTest::newRow("smallest int") << std::numeric_limits<int>::min() << u"壬子鼠"_s << u"*"_s
                                  << u"*"_s;
    QTest::newRow("smallest int + 1")
        << std::numeric_limits<int>::min() + 1 << u"癸丑牛"_s << u"*"_s << u"*"_s;
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << u"丁卯兔"_s << u"*"_s
                                 << u"*"_s;
}

void TestLunarText::namesOfAnyNumber()
{
    QFETCH(int, number);
    QFETCH(QString, stemBranchAnimal);
    QCOMPARE(qs(std::string(LunarCalendar::stem(number)) +
                std::string(LunarCalendar::branch(number)) +
                std::string(LunarCalendar::animal(number))),
             stemBranchAnimal);
    // QTEST fetches the named column of the current row itself, so month and day need no QFETCH.
    QTEST(qs(std::string(LunarCalendar::monthName(number))), "month");
    QTEST(qs(std::string(LunarCalendar::dayName(number))), "day");
}

// The words as written, and the words through a translator that has no translation (as the
// Simplified Chinese of the program is), give every day of the table, and every weekday, the
// texts the clock has always shown: composed straight from the calendar's names.
void TestLunarText::wordsAsWrittenShowEveryDayAsBefore()
{
    // A translator that hands back its source, and an empty translator function, must both give
    // exactly the built-in words.
    const LunarWords passedThrough =
        translatedLunarWords([](const char *, const char *source) { return std::string(source); });
    QVERIFY(passedThrough == sourceLunarWords());
    QVERIFY(translatedLunarWords({}) == sourceLunarWords());

    int days = 0;
    // Walks every day of the table, both ends included; days counts the passes, so the 73412 below
    // fixes both bounds of the range.
    for (QDate d(1900, 1, 31); d <= QDate(2101, 1, 28); d = d.addDays(1), ++days) {
        const auto l = LunarCalendar::fromGregorian(d.year(), d.month(), d.day());
        // Every date inside the range must convert, or the dereferences below would be invalid.
        QVERIFY(l);
        const std::string year = " 农历：" + std::string(LunarCalendar::stem(l->year)) +
                                 std::string(LunarCalendar::branch(l->year)) + "年(" +
                                 std::string(LunarCalendar::animal(l->year)) + ")";
        const std::string monthDay = (l->isLeapMonth() ? "闰" : "") +
                                     std::string(LunarCalendar::monthName(l->month)) + "月" +
                                     std::string(LunarCalendar::dayName(l->day));
        // The expected Gregorian text is built independently with printf padding, to hold
        // gregorianText to the same digits.
        char gregorian[64];
        std::snprintf(gregorian, sizeof gregorian, " 公历：%04d年%02d月%02d日", d.year(), d.month(),
                      d.day());
        const LunarTooltipTexts texts = lunarTooltipTexts(d.year(), d.month(), d.day());
        // One failure names the first wrong day and its texts instead of stopping on a long series
        // of separate comparisons.
        if (texts.yearText != year || texts.monthDayText != monthDay ||
            gregorianText(d.year(), d.month(), d.day()) != gregorian ||
            lunarYearText(*l, passedThrough) != year ||
            lunarMonthDayText(*l, passedThrough) != monthDay)
            QFAIL(qPrintable(d.toString(Qt::ISODate) + u": "_s + qs(texts.yearText) +
                             qs(texts.monthDayText)));
    }
    QCOMPARE(days, 73412);

    // QLocale numbers weekdays 1 for Monday to 7 for Sunday, so names[i] matches the C locale's
    // short name for day i + 1, "Mon" to "Sun".
    const char *const names[] = {"星期一", "星期二", "星期三", "星期四",
                                 "星期五", "星期六", "星期日"};
    for (int i = 0; i < 7; ++i) {
        const std::string abbreviation =
            QLocale::c().dayName(i + 1, QLocale::ShortFormat).toStdString();
        QCOMPARE(qs(std::string(weekdayName(abbreviation))), QString::fromUtf8(names[i]));
        QCOMPARE(qs(std::string(weekdayName(abbreviation, passedThrough))),
                 QString::fromUtf8(names[i]));
    }
}

// The tooltip in the words of a translator, here one answering from a table: the translation's
// patterns put the parts in its own order; a word it does not know, or answers empty, stays as
// written.
void TestLunarText::translatedWords_data()
{
    QTest::addColumn<Translations>("translations");
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    // Keys are the texts the library asks for. A month reaches the translator with its 月 attached,
    // as in "腊月", and the day separately, as in "十四". For 2006-01-13 the year pattern gets "Yi",
    // "you" and "Rooster", giving " Lunar: Yiyou year (Rooster), ", and "%1 %2" gives "12th month
    // 14".
    const Translations english{
        {u"星期五"_s, u"Friday"_s},
        {u"星期六"_s, u"Saturday"_s},
        {u"星期日"_s, u"Sunday"_s},
        {u" 公历：%1年%2月%3日"_s, u" Gregorian: %1-%2-%3"_s},
        {u" 农历：%1%2年(%3)"_s, u" Lunar: %1%2 year (%3), "_s},
        {u"%1%2"_s, u"%1 %2"_s},
        {u"闰%1"_s, u"leap %1"_s},
        {u"甲"_s, u"Jia"_s},
        {u"乙"_s, u"Yi"_s},
        {u"酉"_s, u"you"_s},
        {u"申"_s, u"shen"_s},
        {u"鸡"_s, u"Rooster"_s},
        {u"猴"_s, u"Monkey"_s},
        {u"二月"_s, u"2nd month"_s},
        {u"腊月"_s, u"12th month"_s},
        {u"初一"_s, u"1"_s},
        {u"十四"_s, u"14"_s},
    };
    const QDate friday(2006, 1, 13);
    QTest::newRow("English") << english << "Fri" << friday
                             << u"Friday Gregorian: 2006-01-13 Lunar: Yiyou year (Rooster), "
                                "12th month 14"_s;
    QTest::newRow("English, leap month")
        << english << "Sun" << QDate(2004, 3, 21)
        << u"Sunday Gregorian: 2004-03-21 Lunar: Jiashen year (Monkey), leap 2nd month 1"_s;
    QTest::newRow("English, out of the table")
        << english << "Sat" << QDate(2101, 1, 29) << u"Saturday Gregorian: 2101-01-29"_s;
    // "Fr." is no C-locale abbreviation, so even with translations the tooltip is that text alone.
    QTest::newRow("English, no weekday") << english << "Fr." << friday << u"Fr."_s;

    // Only the patterns are translated, so the words stay Chinese. The leap row shows the leap
    // pattern wraps the month before the month and day are joined: "二月" becomes "二月+", then
    // "初一/二月+".
    const Translations reordered{
        {u" 公历：%1年%2月%3日"_s, u" %3.%2.%1"_s},
        {u" 农历：%1%2年(%3)"_s, u" %3 %2-%1 "_s},
        {u"%1%2"_s, u"%2/%1"_s},
        {u"闰%1"_s, u"%1+"_s},
    };
    QTest::newRow("reordered") << reordered << "Fri" << friday
                               << u"星期五 13.01.2006 鸡 酉-乙 十四/腊月"_s;
    QTest::newRow("reordered, leap month")
        << reordered << "Sun" << QDate(2004, 3, 21) << u"星期日 21.03.2004 猴 申-甲 初一/二月+"_s;

    // Keys missing from a table make value() return an empty QString, so an unknown word and an
    // empty answer both reach the library as an empty string; both rows expect the source text
    // then.
    QTest::newRow("a few words") << Translations{{u"星期五"_s, u"Friday"_s},
                                                 {u"鸡"_s, u"Rooster"_s}}
                                 << "Fri" << friday
                                 << u"Friday 公历：2006年01月13日 农历：乙酉年(Rooster)腊月十四"_s;
    QTest::newRow("empty answers")
        << Translations{{u"星期五"_s, QString()}, {u" 农历：%1%2年(%3)"_s, QString()}} << "Fri"
        << friday << u"星期五 公历：2006年01月13日 农历：乙酉年(鸡)腊月十四"_s;
    // A "%" that is no placeholder of the pattern stays as it is; a part shows once per "%n".
    QTest::newRow("odd placeholders")
        << Translations{{u" 公历：%1年%2月%3日"_s, u" 100% %4 %1 %1%"_s}} << "Fri" << friday
        << u"星期五 100% %4 2006 2006% 农历：乙酉年(鸡)腊月十四"_s;
}

void TestLunarText::translatedWords()
{
    QFETCH(Translations, translations);
    QFETCH(QString, abbreviation);
    QFETCH(QDate, date);
    QFETCH(QString, expected);

    // Collects any context other than "LunarText"; the comparison after requires every lookup to
    // use that one context.
    QStringList otherContexts;
    const LunarWords words =
        translatedLunarWords([&](const char *context, const char *source) -> std::string {
            if (qstrcmp(context, "LunarText") != 0)
                otherContexts << QString::fromUtf8(context);
            return translations.value(QString::fromUtf8(source)).toStdString();
        });
    QCOMPARE(otherContexts, QStringList());
    // The same words go to both calls, since the lunar part is composed first and dateTooltip then
    // adds the weekday and Gregorian part.
    const LunarTooltipTexts lunar = lunarTooltipTexts(date.year(), date.month(), date.day(), words);
    QCOMPARE(qs(dateTooltip(abbreviation.toStdString(), date.year(), date.month(), date.day(),
                            lunar, words)),
             expected);
}

// Runs without a QApplication, since these tests need no event loop.
QTEST_APPLESS_MAIN(TestLunarText)
#include "tst_lunar_text.moc"
