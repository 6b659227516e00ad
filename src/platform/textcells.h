#pragma once

#include "platform/windowpixels.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <functional>
#include <optional>

class QPainter;

/// Pictures of a one-line text's characters as the window shows them at
/// their places: composited over what lies beneath. The window is cut into
/// segments, runs of pixel columns that the same places' characters can
/// paint: mostly one place's, where neighbours' anti-aliasing meets two. Each
/// segment is pictured for every combination of its places' characters, so
/// a window showing one text is made to show another by copying the segments
/// whose characters differ, exact to the pixel. That holds as long as every
/// character keeps its place whatever the others are (the caller's part:
/// characters of one width at each place).
class TextCells {
public:
    /// How many places a text may have, and how many of them one segment.
    static constexpr int MaxPositions = 16;
    static constexpr int MaxShared = 3;
    /// Room enough for copies().
    static constexpr int MaxCopies = 2 * MaxPositions + 1;

    /// How the window is painted, in device pixels `pixels` at `ratio`.
    struct Look {
        QSize pixels;
        qreal ratio = 1;
        QImage::Format format = QImage::Format_RGB32;
        /// The characters each place can show (Latin-1).
        QList<QByteArray> alphabets;
        /// The window without the text.
        std::function<void(QPainter &)> paintBackground;
        /// Character `c` at its place `position`, over whatever is painted.
        std::function<void(QPainter &, int position, char c)> paintCharacter;
    };

    /// The segments of every combination in one picture; none when too many
    /// places' characters can paint one pixel column, or too many places.
    static std::optional<TextCells> build(const Look &look);

    /// Every segment, to be kept where copies() read from.
    const QImage &picture() const { return m_picture; }
    /// Lets the picture go once it is kept there: copies() needs only the
    /// segments' places.
    void dropPicture() { m_picture = QImage(); }
    int segments() const { return int(m_segments.size()); }
    /// A segment's pixels on the window.
    QRect area(int segment) const { return m_segments.value(segment).area; }

    /// Into `out` (room for MaxCopies), the copies that turn the window
    /// showing `shown` into one showing `next`, both as long as the
    /// alphabets; how many, or -1 when `next` has a character its place
    /// cannot show.
    int copies(const char *shown, const char *next, IWindowPixels::Copy *out) const;

private:
    struct Segment {
        QRect area;   ///< on the window
        QPoint first; ///< in the picture, the first combination's; the others follow
        int count = 0;
        int positions[MaxShared] = {};
    };
    QImage m_picture;
    QList<QByteArray> m_alphabets;
    QList<Segment> m_segments;
};
