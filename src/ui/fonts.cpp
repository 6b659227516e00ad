/*
 * Builds the song and kai fonts the designs use. Each is a QFont carrying an ordered list of
 * family names, from which Qt takes the first one installed. Both go through ofFamilies, which
 * puts the Traditional Chinese families in front only when that is the program's language and
 * leaves them out otherwise.
 */
#include "ui/fonts.h"

#include "language/language.h"

#include <QStringList>

namespace Fonts {

namespace {

/// `traditional` first when the program speaks Traditional Chinese, so its
/// characters take their own shapes where such a font is installed.
QFont ofFamilies(const QStringList &traditional, const QStringList &families, qreal pointSize)
{
    QFont f;
    f.setFamilies(Language::program() == QLatin1String(Language::TraditionalChinese)
                      ? traditional + families
                      : families);
    f.setPointSizeF(pointSize);
    // Weight is pinned to Normal, whatever the application's default font would give.
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

QFont song(qreal pointSize)
{
    return ofFamilies({QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC")},
                      {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                       QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                       QStringLiteral("WenQuanYi Micro Hei")},
                      pointSize);
}

QFont kai(qreal pointSize)
{
    return ofFamilies({QStringLiteral("AR PL UKai TW"), QStringLiteral("Noto Serif CJK TC")},
                      {QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"),
                       QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                       QStringLiteral("WenQuanYi Micro Hei")},
                      pointSize);
}

} // namespace Fonts
