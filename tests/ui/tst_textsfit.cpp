// Every window in every language: no text is cut off. A label's text fits its
// rectangle, a button's caption its button, a frame's title its frame, every
// control lies inside its window, and texts side by side do not run into
// each other.

#include "alarm/alarmdialog.h"
#include "alarm/alarmpopup.h"
#include "alarm/chimepopup.h"
#include "controlof.h"
#include "language/language.h"
#include "options/optionsdialog.h"
#include "settings/settingskeys.h"
#include "shutdown/shutdowndialog.h"
#include "shutdown/shutdownwarning.h"
#include "testenvironment.h"
#include "ui/aboutdialog.h"
#include "ui/wrappinglabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>

#include <functional>

namespace {

using Opener = std::function<QWidget *(TestEnvironment &)>;

/// The text a control shows, the rectangle its lines take and the room it
/// has (in the control's coordinates); an empty text for controls without
/// one. A single line takes its advance across and its ink up and down: the
/// font's line height holds leading that a tight design leaves out.
struct ShownText {
    QString text;
    // In the control's coordinates here. everyTextFits later moves it into window coordinates to
    // compare controls with each other.
    QRect needed;
    QRect available;
};

/// `box`, the text's advance, narrowed to the ink of a single line drawn
/// on the box's baseline.
QRect inkOf(const QFontMetrics &fm, const QString &text, const QRect &box)
{
    // Text with several lines keeps its full advance box; only a single line is narrowed to its
    // ink.
    if (text.contains(QLatin1Char('\n')))
        return box;
    // tightBoundingRect is measured from a baseline at y 0. For example, with box top 10, ascent
    // 12 and ink top -9, the ink starts at 13. The width stays the advance.
    const QRect ink = fm.tightBoundingRect(text).translated(box.left(), box.top() + fm.ascent());
    return {box.left(), ink.top(), box.width(), ink.height()};
}

QString withoutMnemonic(QString text)
{
    // Drops each '&' that no second '&' follows: "&Open" becomes "Open", and "&&Save" becomes
    // "&Save".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

QSize textSize(const QFontMetrics &fm, const QString &text)
{
    // The width is the widest line. The height is lines times line height, so two lines at height
    // 16 give 32.
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return {width, int(lines.size()) * fm.height()};
}

ShownText labelText(const QLabel *label)
{
    // Rich text and WrappingLabel are not measured; an empty ShownText makes the caller skip the
    // control.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        qobject_cast<const WrappingLabel *>(label)) // cut to its box on purpose
        return {};
    QRect available = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                     -label->margin(), -label->margin());
    QSize size = textSize(label->fontMetrics(), label->text());
    // A wrapped label takes the full width. Its height is heightForWidth minus both margins and
    // the frame, which is the label's height less its contents height.
    if (label->wordWrap())
        size = {available.width(), label->heightForWidth(label->width()) - 2 * label->margin() -
                                       (label->height() - label->contentsRect().height())};
    // Places the measured size inside the room by the label's own alignment, always left to right.
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, available);
    return {label->text(),
            label->wordWrap() ? box : inkOf(label->fontMetrics(), label->text(), box), available};
}

ShownText buttonText(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option;
    option.initFrom(button);
    // A push button by default; check boxes and radio buttons have their own contents elements.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    QRect available = button->style()->subElementRect(contents, &option, button);
    // Only push buttons lose 2 px on each side.
    if (contents == QStyle::SE_PushButtonContents) // the frame's own margin
        available.adjust(2, 0, -2, 0);
    const QString text = withoutMnemonic(button->text());
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                          textSize(button->fontMetrics(), text), available);
    return {text, inkOf(button->fontMetrics(), text, box), available};
}

ShownText frameTitle(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The room for a title is the whole group box.
    return {box->title(), inkOf(box->fontMetrics(), box->title(), label), box->rect()};
}

ShownText shownText(const QWidget *w)
{
    // Labels, then buttons, then group boxes; any other widget shows no text.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return labelText(label);
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return buttonText(button);
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return frameTitle(box);
    return {};
}

QString describe(const QWidget *w, const ShownText &t)
{
    return QStringLiteral("%1 “%2”").arg(w->objectName(), t.text);
}

} // namespace

class tst_TextsFit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    void cleanup()
    {
        // Puts the language back to Simplified Chinese after each row.
        env.reset();
        Language::use(QString::fromLatin1(Language::SimplifiedChinese));
    }

    void everyTextFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Opener>("open");
        // Each entry opens one window through the table. The last one makes the sound fail first,
        // so the alarm shows its no-sound texts.
        const std::pair<const char *, Opener> windows[] = {
            {"about", [](TestEnvironment &e) { return e.table->show<AboutDialog>(); }},
            {"alarm settings", [](TestEnvironment &e) { return e.table->show<AlarmDialog>(); }},
            {"options", [](TestEnvironment &e) { return e.table->show<OptionsDialog>(); }},
            {"shutdown settings",
             [](TestEnvironment &e) { return e.table->show<ShutdownDialog>(); }},
            {"shutdown warning",
             [](TestEnvironment &e) { return e.table->show<ShutdownWarning>(); }},
            {"alarm", [](TestEnvironment &e) { return e.table->show<AlarmPopup>(); }},
            {"hourly chime", [](TestEnvironment &e) { return e.table->show<ChimePopup>(); }},
            {"alarm without its sound",
             [](TestEnvironment &e) {
                 e.sound.answer = SoundStart::fileUnreadable();
                 return e.table->show<AlarmPopup>();
             }},
        };
        // Three languages times eight windows give 24 rows, named like "English, about".
        for (const char *language :
             {Language::SimplifiedChinese, Language::TraditionalChinese, Language::English}) {
            for (const auto &[name, open] : windows)
                QTest::addRow("%s, %s", language, name) << QString::fromLatin1(language) << open;
        }
    }
    void everyTextFits()
    {
        QFETCH(QString, language);
        QFETCH(Opener, open);
        Language::use(language);
        env = std::make_unique<TestEnvironment>();
        // A day whose texts are long: a daily shutdown set, Wednesday.
        env->clock.set(QDateTime(QDate(2026, 12, 9), QTime(23, 59, 30)));
        QWidget *window = open(*env);
        QVERIFY(window);
        // Sizes and layout are only final once the window is exposed, so nothing is measured
        // before that.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QList<std::pair<const QWidget *, ShownText>> texts;
        QStringList faults;
        const QRect inside = window->rect();
        // findChildren searches the whole tree. isVisibleTo leaves out controls hidden inside the
        // window even if their own flag is set.
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window))
                continue;
            // The child's rectangle in the window's coordinates, checked against the window's own
            // rectangle.
            const QRect where(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!inside.contains(where))
                faults << QStringLiteral("%1 reaches out of the window").arg(w->objectName());
            const ShownText t = shownText(w);
            if (t.text.isEmpty())
                continue;
            // Across, to the pixel; up and down, the designs are cut tight to
            // the line and may take the faint fringe of a glyph's edge.
            const bool tooWide =
                t.needed.left() < t.available.left() || t.needed.right() > t.available.right();
            // Up and down, 1 px is allowed on each side; across, none.
            const bool tooTall = t.needed.top() < t.available.top() - 1 ||
                                 t.needed.bottom() > t.available.bottom() + 1;
            if (tooWide || tooTall)
                faults << QStringLiteral("%1 is cut off: needs %2×%3, has %4×%5")
                              .arg(describe(w, t))
                              .arg(t.needed.width())
                              .arg(t.needed.height())
                              .arg(t.available.width())
                              .arg(t.available.height());
            // Only the needed box, moved into window coordinates, is kept for the overlap pass.
            texts.append({w, {t.text, t.needed.translated(where.topLeft()), {}}});
        }
        // Each pair is checked once. A control and one it contains, such as a group box and a
        // button in it, are skipped.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const auto &[a, ta] = texts[i];
                const auto &[b, tb] = texts[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                if (ta.needed.intersects(tb.needed))
                    faults
                        << QStringLiteral("%1 runs into %2").arg(describe(a, ta), describe(b, tb));
            }
        }
        // Every fault is reported at once, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n   "))));
    }
};

QTEST_MAIN(tst_TextsFit)
#include "tst_textsfit.moc"
