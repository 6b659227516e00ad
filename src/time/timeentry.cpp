/*
 * Checks and converts hour and minute box texts at three levels of strictness. checkChange()
 * judges each edit, leaveValue() rounds a number when a box is left, and wholeValue() and
 * timeOfDay() accept only plain digits in range. boxTexts() and shownText() decide what a stored
 * time shows, while minutesLater() and dayOfNext() place a shutdown in time.
 */
#include "time/timeentry.h"

#include "language/language.h"

#include <QRegularExpression>

#include <cmath>

namespace TimeEntry {

namespace {

struct FieldTexts {
    int maximum;
    const char *notANumber; ///< untranslated
    const char *tooLarge;   ///< untranslated
};

FieldTexts texts(Field field)
{
    if (field == Field::Hour)
        return {23, QT_TRANSLATE_NOOP("TimeEntry", "你的输入不合法,请输入(0-23)的数字!"),
                QT_TRANSLATE_NOOP("TimeEntry", "请输入小于24的数!")};
    return {59, QT_TRANSLATE_NOOP("TimeEntry", "你的输入不合法,请输入(0-59)的数字!"),
            QT_TRANSLATE_NOOP("TimeEntry", "请输入小于60的数!")};
}

} // namespace

QString invalidTimeMessage()
{
    return Language::translate("TimeEntry", "你的输入不正确，请输入时间!");
}

int maximum(Field field)
{
    return texts(field).maximum;
}

double leadingValue(const QString &text)
{
    // Reads the number at the start of the text and ignores the rest: "12ab" gives 12, " -3x"
    // gives -3, and "ab" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<double> numberValue(const QString &text)
{
    // The whole text must be one number, with spaces allowed around it: " 7.5 " gives 7.5, "7a"
    // nothing.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*")));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

std::optional<int> wholeValue(Field field, const QString &text)
{
    // Anchored at the very end: "$" alone also matches before a final line break.
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,9}")));
    // At most nine digits keeps toInt() inside int; signs, spaces and fractions are refused, while
    // "07" gives 7.
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value > maximum(field))
        return std::nullopt;
    return value;
}

ChangeCheck checkChange(Field field, const QString &text)
{
    const FieldTexts t = texts(field);
    ChangeCheck check;
    if (text.isEmpty())
        return check;
    // "0" is the only text allowed a zero leading value, so "00", "abc" and "." count as not a
    // number.
    if (text != QLatin1String("0") && leadingValue(text) == 0.0) {
        check.outcome = ChangeCheck::Outcome::NotANumber;
        check.message = Language::translate("TimeEntry", t.notANumber);
        return check;
    }
    // The hour box refuses 24 or more, the minute box more than 59 (so 23.5
    // passes here and 59.5 does not; the later checks refuse fractions).
    const std::optional<double> number = numberValue(text);
    const bool tooLarge =
        number && (field == Field::Hour ? *number >= t.maximum + 1 : *number > t.maximum);
    if (tooLarge) {
        check.outcome = ChangeCheck::Outcome::TooLarge;
        check.message = Language::translate("TimeEntry", t.tooLarge);
        return check;
    }
    // Only a plain whole number moves the spinner; "-5" or an hour of "23.5" pass the checks above
    // but leave the outcome as it started.
    if (const std::optional<int> value = wholeValue(field, text)) {
        check.outcome = ChangeCheck::Outcome::SpinnerValue;
        check.value = *value;
    }
    return check;
}

std::optional<int> leaveValue(Field field, const QString &text)
{
    const std::optional<double> number = numberValue(text);
    // Values past 1e9 are refused before lround(), so the conversion to int cannot overflow. "7.5"
    // rounds to 8, an hour of "23.6" rounds to 24 and is refused, and "-0.4" rounds to 0 and is
    // kept.
    if (!number || std::abs(*number) > 1e9)
        return std::nullopt;
    const int value = int(std::lround(*number));
    if (value < 0 || value > maximum(field))
        return std::nullopt;
    return value;
}

std::optional<QTime> timeOfDay(const QString &hour, const QString &minute)
{
    const std::optional<int> h = wholeValue(Field::Hour, hour);
    const std::optional<int> m = wholeValue(Field::Minute, minute);
    if (!h || !m)
        return std::nullopt;
    return QTime(*h, *m, 0);
}

QString shownText(Field field, const QString &text, int value)
{
    // A box refuses "00" (it does not start with a number other than 0).
    const ChangeCheck check = checkChange(field, text);
    // The typed text is kept only when it is a valid edit meaning this value, such as "07" for 7;
    // otherwise the plain number shows, so "00" becomes "0".
    if (check.outcome == ChangeCheck::Outcome::SpinnerValue && check.value == value)
        return text;
    return QString::number(value);
}

BoxTexts boxTexts(std::optional<QTime> time, const QString &hour, const QString &minute)
{
    if (!time)
        return {};
    // Stored texts are shown only while they still agree with the stored time.
    if (wholeValue(Field::Hour, hour) == time->hour() &&
        wholeValue(Field::Minute, minute) == time->minute())
        return {shownText(Field::Hour, hour, time->hour()),
                shownText(Field::Minute, minute, time->minute())};
    return {QString::number(time->hour()), QString::number(time->minute())};
}

QDateTime minutesLater(const QDateTime &now, int minutes)
{
    const QDateTime end = now.addSecs(qint64(minutes) * 60);
    const int msec = end.time().msec();
    // Rounds up to a whole second: 10:00:00.300 plus 5 minutes gives 10:05:00.300, and 700 ms more
    // gives 10:05:01.000.
    return msec == 0 ? end : end.addMSecs(1000 - msec);
}

QDate dayOfNext(const QDateTime &now, QTime time)
{
    // Only a time strictly later than now falls today: at 22:00 exactly, a time of 22:00 gives
    // tomorrow.
    return time > now.time() ? now.date() : now.date().addDays(1);
}

} // namespace TimeEntry
