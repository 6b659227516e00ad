/*
 * Keeps a picture as an X pixmap on Qt's own xcb connection and copies parts of it onto the native
 * window Qt currently shows. `upload` first drops any earlier pixmap. It checks that the window's
 * visual and the server's pixmap format take the QImage's 32-bit words unchanged, creates the
 * pixmap and a graphics context, sends the rows in bands, then waits on checked requests and
 * releases everything on error. `copy` only works while a pixmap is held. The four members are
 * either all set or all zero.
 */
#include "platform/xcbwindowpixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Owns one malloc'd xcb reply and frees it at scope end; a null reply from a failed request is
// freed harmlessly.
template <typename Reply> struct Freed {
    Reply *reply;
    ~Freed() { free(reply); }
    Reply *operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// Walks screens, then allowed depths, then visuals to find the entry for this root, depth and
// visual id; null when none matches.
const xcb_visualtype_t *visualType(const xcb_setup_t *setup, xcb_window_t root, uint8_t depth,
                                   xcb_visualid_t visual)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root != root)
            continue;
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == visual)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

// Whether the window takes the picture's 32-bit words as they are: a true
// colour visual with red, green and blue in the low three bytes, 32 bits a
// pixel, and the server reading words in this machine's byte order.
bool takesPictureAsItIs(xcb_connection_t *c, xcb_window_t window, const QImage &picture,
                        uint8_t *depth)
{
    // Only these two formats store one 32-bit word per pixel with red, green and blue in the low
    // three bytes.
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)};
    const Freed<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)};
    if (!geometry || !attributes || (geometry->depth != 24 && geometry->depth != 32))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_visualtype_t *visual =
        visualType(setup, geometry->root, geometry->depth, attributes->visual);
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0xff00 || visual->blue_mask != 0xff)
        return false;
    // The server's pixmap format for this depth must use 32 bits a pixel and 32-bit line padding,
    // so each QImage line maps to whole words. If no format lists the depth, this stays false.
    bool wholeWords = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == geometry->depth)
            wholeWords = formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    }
    // On a little-endian host, for example, the server must also expect LSB-first images.
    const uint8_t hostOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                  ? XCB_IMAGE_ORDER_LSB_FIRST
                                  : XCB_IMAGE_ORDER_MSB_FIRST;
    *depth = geometry->depth;
    return wholeWords && setup->image_byte_order == hostOrder;
}

} // namespace

// Only Qt's xcb platform gets server-side copies; every other platform gets null and paints
// through Qt.
std::unique_ptr<IWindowPixels> windowPixelsForPlatform()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return std::make_unique<XcbWindowPixels>();
}

XcbWindowPixels::~XcbWindowPixels()
{
    release();
}

bool XcbWindowPixels::upload(QWidget *window, const QImage &picture)
{
    // Releasing first means a failed upload leaves no earlier picture behind for `copy` to use.
    release();
    xcb_connection_t *c = x11Connection();
    // The window Qt shows now: its xcb plugin may have replaced the one
    // QWidget::winId() names.
    QWindow *handle = window->windowHandle();
    uint8_t depth = 0;
    if (!c || !handle || picture.isNull())
        return false;
    const auto target = xcb_window_t(handle->winId());
    if (!takesPictureAsItIs(c, target, picture, &depth))
        return false;

    const auto pixmap = xcb_generate_id(c);
    const auto gc = xcb_generate_id(c);
    const auto width = uint16_t(picture.width());
    const auto height = uint16_t(picture.height());
    // Slot 0 checks the pixmap and slot 1 the graphics context. Slot 2 checks the last image band,
    // the only band sent checked.
    xcb_void_cookie_t checks[3] = {
        xcb_create_pixmap_checked(c, depth, pixmap, target, width, height)};
    const uint32_t noExposures = 0;
    // With graphics exposures off, later copy-area requests produce no exposure events.
    checks[1] = xcb_create_gc_checked(c, gc, pixmap, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // One request for the whole picture unless it exceeds the server's
    // request size; then bands of rows.
    const auto lineBytes = uint32_t(picture.bytesPerLine());
    // The limit is in 4-byte units; 32 bytes are held back for the request header. Example: 65535
    // units give 262108 bytes, so 7680-byte lines fit 34 rows per request. The floor of 1 still
    // sends one row when a single line exceeds the limit.
    const uint32_t maxRows =
        std::max<uint32_t>(1, (xcb_get_maximum_request_length(c) * 4 - 32) / lineBytes);
    for (uint32_t row = 0; row < height; row += maxRows) {
        const uint32_t rows = std::min<uint32_t>(maxRows, height - row);
        // With height 100 and 34 rows per band, bands start at rows 0, 34 and 68, and only the
        // last, 32-row band is checked.
        const auto put = row + rows < height ? xcb_put_image : xcb_put_image_checked;
        checks[2] = put(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, uint16_t(rows), 0,
                        int16_t(row), 0, depth, rows * lineBytes, picture.constScanLine(int(row)));
    }
    // The members are stored before the checks so that `release` can free whatever was created if
    // one of them failed.
    m_connection = c;
    m_window = target;
    m_pixmap = pixmap;
    m_gc = gc;
    bool failed = false;
    for (const xcb_void_cookie_t &check : checks) {
        // Each check flushes and waits for the server, so `upload` returns only after the picture
        // has been handled.
        if (xcb_generic_error_t *error = xcb_request_check(c, check)) {
            free(error);
            failed = true;
        }
    }
    if (failed)
        release();
    return !failed;
}

void XcbWindowPixels::copy(const Copy *copies, int count)
{
    if (!m_pixmap)
        return;
    for (int i = 0; i < count; ++i) {
        const QRect &from = copies[i].from;
        // Rectangles and targets are narrowed to X's 16-bit coordinate fields.
        xcb_copy_area(m_connection, m_pixmap, m_window, m_gc, int16_t(from.x()), int16_t(from.y()),
                      int16_t(copies[i].to.x()), int16_t(copies[i].to.y()), uint16_t(from.width()),
                      uint16_t(from.height()));
    }
    xcb_flush(m_connection);
}

void XcbWindowPixels::release()
{
    // Only while the connection they were made on is still Qt's: at exit it
    // may be gone, and the server frees them with the connection anyway.
    if (m_pixmap && x11Connection() == m_connection) {
        xcb_free_gc(m_connection, m_gc);
        xcb_free_pixmap(m_connection, m_pixmap);
        xcb_flush(m_connection);
    }
    // The fields are cleared even when nothing was freed, so `copy` does nothing until the next
    // successful `upload`.
    m_connection = nullptr;
    m_window = 0;
    m_pixmap = 0;
    m_gc = 0;
}
