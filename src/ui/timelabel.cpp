/*
 * Draws a line of text one character at a time from cached glyph runs, so a changed text repaints
 * only the characters that differ or move. glyphs() lays out each character once per font and
 * caches its runs, advance and ink box. m_places holds each character's x offset followed by the
 * total width. setText builds the dirty region from the old and new places, and paintEvent redraws
 * only the characters whose padded cell meets that region.
 */
#include "ui/timelabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Read out like a QLabel: its text is its name.
class TimeLabelAccessible : public QAccessibleWidget {
public:
    explicit TimeLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; the shown text is reported only when there is
        // none.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<TimeLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // Any other class gets nullptr, which leaves it to the other installed factories and Qt's
    // defaults.
    if (className == QLatin1String("TimeLabel") && object && object->isWidgetType())
        return new TimeLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

TimeLabel::TimeLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    m_places = places(m_text);
    // Because this is a function-local static, the factory is installed once per process, on the
    // first TimeLabel built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

const TimeLabel::Glyphs &TimeLabel::glyphs(QChar c) const
{
    auto it = m_glyphs.find(c.unicode());
    if (it != m_glyphs.end())
        return *it;
    // Laid out once, as QPainter::drawText would lay the character out.
    QTextLayout layout(QString(c), font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Glyphs g;
    g.runs = layout.glyphRuns();
    g.advance = line.horizontalAdvance();
    for (const QGlyphRun &run : std::as_const(g.runs))
        g.ink |= run.boundingRect();
    return *m_glyphs.insert(c.unicode(), g);
}

QList<qreal> TimeLabel::places(const QString &text) const
{
    QList<qreal> x;
    // There is one entry per character plus the end: advances 8, 8, 4, 8, 8 for "12:34" give 0, 8,
    // 16, 20, 28, 36.
    x.reserve(text.size() + 1);
    qreal at = 0;
    for (QChar c : text) {
        x.append(at);
        at += glyphs(c).advance;
    }
    x.append(at);
    return x;
}

QRect TimeLabel::charArea(QChar c, qreal x) const
{
    const Glyphs &g = glyphs(c);
    // The ink and the advance, a pixel wider each side for anti-aliasing,
    // the label's full height.
    const qreal left = x + std::min<qreal>(0, g.ink.left());
    // With x 16, advance 8 and ink from -0.5 to 8.7, left is 15.5 and right is 24.7, giving
    // columns 14 through 26.
    const qreal right = x + std::max(g.advance, g.ink.right());
    return QRect(QPoint(int(std::floor(left)) - 1, 0),
                 QPoint(int(std::ceil(right)) + 1, height() - 1));
}

QRegion TimeLabel::changedArea(const QString &text) const
{
    const QList<qreal> &oldPlaces = m_places;
    const QList<qreal> newPlaces = places(text);
    QRegion area;
    for (qsizetype i = 0; i < std::max(m_text.size(), text.size()); ++i) {
        const bool inOld = i < m_text.size();
        const bool inNew = i < text.size();
        // A character that is equal in both texts and at the same place is skipped. Otherwise both
        // its old and new cells are dirtied, which also covers characters shifted by a wider or
        // narrower neighbour.
        if (inOld && inNew && m_text[i] == text[i] && oldPlaces[i] == newPlaces[i])
            continue;
        if (inOld)
            area |= charArea(m_text[i], oldPlaces[i]);
        if (inNew)
            area |= charArea(text[i], newPlaces[i]);
    }
    return area & rect();
}

void TimeLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    // The area is measured before m_text changes, because changedArea reads the old text and
    // places.
    const QSize before = sizeHint();
    const QRegion area = changedArea(text);
    m_text = text;
    m_places = places(m_text);
    if (sizeHint() != before) {
        // A different width: the owner's layout sizes it anew and Qt repaints
        // both extents.
        updateGeometry();
        resize(sizeHint());
        update();
    } else {
        repaint(area);
    }
    announceText();
}

bool TimeLabel::takeShownText(QLatin1StringView text)
{
    // The text is rejected, with nothing changed, if the lengths differ or any differing character
    // has another advance; no repaint is requested here.
    if (text.size() != m_text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (m_text.at(i) != text[i] && advance(m_text.at(i)) != advance(text[i]))
            return false;
    }
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (m_text.at(i) != text[i]) {
            m_text[i] = text[i];
            changed = true;
        }
    }
    // Same widths: the places stay.
    if (changed)
        announceText();
    return true;
}

void TimeLabel::announceText()
{
#if QT_CONFIG(accessibility)
    // Only with assistive technology listening: the event costs a look-up
    // of the label's accessible object, every second.
    if (QAccessible::isActive() && accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

QSize TimeLabel::sizeHint() const
{
    // Width is the total advance rounded up, so 36.4 gives 37.
    return QSize(int(std::ceil(m_places.constLast())), QFontMetrics(font()).height());
}

void TimeLabel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect dirty = event->rect();
    const QList<qreal> &x = m_places;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (!charArea(m_text[i], x[i]).intersects(dirty))
            continue; // not repainted
        drawGlyphs(p, m_text[i], x[i]);
    }
}

void TimeLabel::drawGlyphs(QPainter &p, QChar c, qreal x) const
{
    for (const QGlyphRun &run : glyphs(c).runs)
        p.drawGlyphRun(QPointF(x, 0), run);
}

void TimeLabel::paintCharacter(QPainter &p, qsizetype index, QChar c) const
{
    p.setPen(palette().color(QPalette::WindowText));
    // An index past the end draws at x 0, since QList::value returns a default.
    drawGlyphs(p, c, m_places.value(index));
}

void TimeLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Cached runs and advances belong to the old font, so they are dropped and the places and
        // size are recomputed.
        m_glyphs.clear();
        m_places = places(m_text);
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}
