#pragma once

#include "platform/windowpixels.h"

#include <cstdint>

struct xcb_connection_t;

/// An X pixmap with a graphics context that makes no exposure events, on the
/// toolkit's own X connection, so its copies are ordered with the toolkit's
/// requests.
class XcbWindowPixels final : public IWindowPixels {
public:
    ~XcbWindowPixels() override;
    bool upload(QWidget *window, const QImage &picture) override;
    void copy(const Copy *copies, int count) override;
    void release() override;

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_window = 0;
    uint32_t m_pixmap = 0;
    uint32_t m_gc = 0;
};
