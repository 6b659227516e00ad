#pragma once

#include <QPoint>
#include <QRect>

#include <memory>

class QImage;
class QWidget;

/// A picture kept by the display server, parts of which are copied onto a
/// window without the toolkit's painting: a redraw then costs the server a
/// few copies and the program no pixels at all. The toolkit still owns the
/// window; its own painting stays correct only if the owner also keeps what
/// the toolkit paints in step.
class IWindowPixels {
public:
    /// A part of the picture and where on the window it goes, in device
    /// pixels.
    struct Copy {
        QRect from;
        QPoint to;
    };

    virtual ~IWindowPixels() = default;
    /// Keeps `picture` on the display server for copies onto the window's
    /// native window as it is now, replacing the last picture. False when
    /// there is no such window or its pixel format is not one the picture can
    /// be sent in as it is: the owner paints through the toolkit then.
    virtual bool upload(QWidget *window, const QImage &picture) = 0;
    /// Copies parts of the picture onto the window and sends the requests at
    /// once. Nothing is allocated.
    virtual void copy(const Copy *copies, int count) = 0;
    /// Frees the picture on the server.
    virtual void release() = 0;
};

/// The display server's copies where the program runs on X11 (or XWayland);
/// null elsewhere, where the toolkit paints everything.
std::unique_ptr<IWindowPixels> windowPixelsForPlatform();
