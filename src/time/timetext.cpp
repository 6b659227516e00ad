/*
 * Writes and reads the "H:mm:ss" time texts kept in the settings and builds the fixed-width clock
 * strip text.
 */
#include "time/timetext.h"

#include <QRegularExpression>

namespace TimeText {

QString format(QTime time)
{
    return time.toString(QStringLiteral("H:mm:ss"));
}

std::optional<QTime> parse(const QString &text)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,2}):(\\d{2}):(\\d{2})")));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern lets through texts like 25:61:99, so QTime's validity check refuses them.
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString clockText(QTime time)
{
    char text[ClockTextLength];
    clockChars(time, text);
    return QString::fromLatin1(text, ClockTextLength);
}

void clockChars(QTime time, char *text)
{
    const int parts[3] = {time.hour(), time.minute(), time.second()};
    // Each part fills two digits at positions 0, 3 and 6, with colons at 2 and 5; no terminating
    // zero is written, so clockText() passes the length.
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = char('0' + parts[i] / 10);
        text[i * 3 + 1] = char('0' + parts[i] % 10);
        if (i < 2)
            text[i * 3 + 2] = ':';
    }
}

} // namespace TimeText
