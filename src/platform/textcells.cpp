/*
 * Builds, once, a picture of every segment of a one-line text window for every combination of its
 * places' characters. copies() then turns a change of text into a few rectangle copies from that
 * picture. Canvas reuses one image to paint the window as the Look paints it, and inkAreas uses it
 * to find where each place's characters can paint. build cuts the columns at those ink edges into
 * segments, merges neighbours shared by the same places, then paints one band per segment.
 * copies() computes each changed segment's combination index the same way build laid the bands
 * out.
 */
#include "platform/textcells.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// No more pictures than this for one segment.
constexpr int MaxCombinations = 1000;

// The bounding rectangle of the pixels that differ between two pictures of
// one size and format.
QRect differences(const QImage &a, const QImage &b)
{
    // Whole bytes per pixel; build refuses formats whose bits per pixel are not a multiple of 8.
    const qsizetype pixelBytes = a.depth() / 8;
    int left = a.width(), right = -1, top = a.height(), bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (std::memcmp(rowA + x * pixelBytes, rowB + x * pixelBytes, size_t(pixelBytes)) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // An empty QRect when nothing differs, so `|=` leaves an area unchanged. QRect's two-point
    // form includes both corners.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct Placed {
    int position;
    char c;
};

// Holds a reference to the Look, which must outlive the Canvas. Every call repaints the same
// image, so a returned reference is valid only until the next call.
class Canvas {
public:
    explicit Canvas(const TextCells::Look &look) : m_look(look), m_image(look.pixels, look.format)
    {
        m_image.setDevicePixelRatio(look.ratio);
    }
    /// The window's background, then the characters in order, as Qt paints.
    const QImage &window(const Placed *characters, int count)
    {
        // Starts from black so the background painter always begins from the same pixels.
        m_image.fill(Qt::black);
        QPainter p(&m_image);
        m_look.paintBackground(p);
        for (int i = 0; i < count; ++i)
            paint(p, characters[i]);
        return m_image;
    }
    /// One character alone over `backdrop`.
    const QImage &alone(Placed character, Qt::GlobalColor backdrop)
    {
        m_image.fill(backdrop);
        QPainter p(&m_image);
        paint(p, character);
        return m_image;
    }

private:
    void paint(QPainter &p, Placed character)
    {
        // save and restore keep one character's pen, font or transform from reaching the next.
        p.save();
        m_look.paintCharacter(p, character.position, character.c);
        p.restore();
    }
    const TextCells::Look &m_look;
    QImage m_image;
};

// Where any character of each place can paint: every pixel it changes over
// the background, and, over black and over white, any it paints at all
// (even one it happens to leave as the background was).
QList<QRect> inkAreas(const TextCells::Look &look, Canvas &canvas)
{
    // The copy stays the bare window: Qt's implicit sharing detaches the canvas's image when it is
    // painted next.
    const QImage background = canvas.window(nullptr, 0);
    QImage black(look.pixels, look.format);
    black.fill(Qt::black);
    QImage white(look.pixels, look.format);
    white.fill(Qt::white);
    QList<QRect> areas;
    for (int position = 0; position < look.alphabets.size(); ++position) {
        QRect area;
        for (const char c : look.alphabets[position]) {
            const Placed placed{position, c};
            area |= differences(canvas.window(&placed, 1), background);
            // Painting over black and over white catches pixels a character paints in the
            // background's own colour, which the first comparison cannot see.
            area |= differences(canvas.alone(placed, Qt::black), black);
            area |= differences(canvas.alone(placed, Qt::white), white);
        }
        areas.append(area);
    }
    return areas;
}

} // namespace

std::optional<TextCells> TextCells::build(const Look &look)
{
    if (look.pixels.isEmpty() || look.alphabets.size() > MaxPositions ||
        QImage::toPixelFormat(look.format).bitsPerPixel() % 8 != 0)
        return std::nullopt;
    for (const QByteArray &alphabet : look.alphabets) {
        // An empty alphabet would make a segment's combination count zero, and build's modulo
        // would divide by zero.
        if (alphabet.isEmpty())
            return std::nullopt;
    }
    Canvas canvas(look);
    const QList<QRect> ink = inkAreas(look, canvas);

    // The rows any character paints, and the columns where the set of
    // places that can paint there changes.
    QRect band;
    QList<int> edges;
    for (const QRect &area : ink) {
        band |= area;
        if (!area.isEmpty())
            edges << area.left() << area.right() + 1;
    }
    // After sorting and removing duplicates, each neighbouring pair of edges bounds a run of
    // columns in which the same places can paint.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    TextCells cells;
    cells.m_alphabets = look.alphabets;
    for (qsizetype e = 0; e + 1 < edges.size(); ++e) {
        Segment segment;
        segment.area = QRect(edges[e], band.top(), edges[e + 1] - edges[e], band.height());
        int combinations = 1;
        for (int position = 0; position < ink.size(); ++position) {
            // Area edges are inclusive, so this tests whether the place's ink overlaps the run's
            // columns at all.
            if (ink[position].left() > segment.area.right() ||
                ink[position].right() < segment.area.left() || ink[position].isEmpty())
                continue;
            if (segment.count == MaxShared)
                return std::nullopt;
            segment.positions[segment.count++] = position;
            combinations *= int(look.alphabets[position].size());
        }
        // Checked before an empty run is skipped. An empty run has a product of 1, so this never
        // rejects it.
        if (combinations > MaxCombinations)
            return std::nullopt;
        // Columns between characters that no place paints need no picture.
        if (segment.count == 0)
            continue;
        Segment *last = cells.m_segments.isEmpty() ? nullptr : &cells.m_segments.last();
        // Neighbouring runs with the same places (std::equal with both ranges also compares the
        // counts) become one wider segment.
        if (last && last->area.right() + 1 == segment.area.left() &&
            std::equal(last->positions, last->positions + last->count, segment.positions,
                       segment.positions + segment.count))
            last->area.setRight(segment.area.right());
        else
            cells.m_segments.append(segment);
    }
    // One band of pictures for each segment, one picture for each
    // combination, the last place's character changing fastest.
    QSize size(0, 0);
    QList<int> combinations;
    for (Segment &segment : cells.m_segments) {
        int count = 1;
        for (int i = 0; i < segment.count; ++i)
            count *= int(look.alphabets[segment.positions[i]].size());
        combinations.append(count);
        // Bands are stacked downward. A 5-pixel-wide segment whose two places have 10 and 6
        // characters has 60 combinations, so its band is 300 pixels wide; the picture is as wide
        // as the widest band.
        segment.first = QPoint(0, size.height());
        size = QSize(std::max(size.width(), segment.area.width() * count),
                     size.height() + segment.area.height());
    }
    // No segments leaves a null picture, and copies() then returns 0.
    if (size.isEmpty())
        return cells;
    cells.m_picture = QImage(size, look.format);
    cells.m_picture.fill(Qt::black);
    const qsizetype pixelBytes = cells.m_picture.depth() / 8;
    for (qsizetype s = 0; s < cells.m_segments.size(); ++s) {
        const Segment &segment = cells.m_segments[s];
        for (int k = 0; k < combinations[s]; ++k) {
            Placed placed[MaxShared];
            int rest = k;
            // Decodes k in mixed radix, the last place fastest. With sizes 10 and 6, k = 26 gives
            // 26 % 6 = 2 for the last place, then 26 / 6 = 4 for the first.
            for (int i = segment.count - 1; i >= 0; --i) {
                const QByteArray &alphabet = look.alphabets[segment.positions[i]];
                placed[i] = {segment.positions[i], alphabet[rest % alphabet.size()]};
                rest /= int(alphabet.size());
            }
            const QImage &shown = canvas.window(placed, segment.count);
            const int toX = segment.first.x() + k * segment.area.width();
            for (int y = 0; y < segment.area.height(); ++y) {
                std::memcpy(cells.m_picture.scanLine(segment.first.y() + y) + toX * pixelBytes,
                            shown.constScanLine(segment.area.y() + y) +
                                segment.area.x() * pixelBytes,
                            size_t(segment.area.width() * pixelBytes));
            }
        }
    }
    return cells;
}

int TextCells::copies(const char *shown, const char *next, IWindowPixels::Copy *out) const
{
    // A changed place whose new character is outside its alphabet fails the whole change, even
    // when no segment covers that place.
    for (int position = 0; position < m_alphabets.size(); ++position) {
        if (shown[position] != next[position] && !m_alphabets[position].contains(next[position]))
            return -1;
    }
    int count = 0;
    for (const Segment &segment : m_segments) {
        bool changed = false;
        int k = 0;
        for (int i = 0; i < segment.count; ++i) {
            const int position = segment.positions[i];
            const QByteArray &alphabet = m_alphabets[position];
            const qsizetype index = alphabet.indexOf(next[position]);
            if (index < 0)
                return -1;
            changed |= shown[position] != next[position];
            // The inverse of build's decoding. Indices 4 and 2 with sizes 10 and 6 give k = 4 * 6
            // + 2 = 26.
            k = k * int(alphabet.size()) + int(index);
        }
        // Segments whose characters are all unchanged already show the right pixels.
        if (!changed)
            continue;
        const QPoint from(segment.first.x() + k * segment.area.width(), segment.first.y());
        // Source rectangle in the picture, destination top-left on the window.
        out[count++] = {QRect(from, segment.area.size()), segment.area.topLeft()};
    }
    return count;
}
