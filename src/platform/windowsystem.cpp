#include "platform/windowsystem.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X window that stands for the widget now. Qt's xcb plugin replaces it
// when a window whose stays-on-top flag changed in place is shown again;
// QWidget::winId() still names the destroyed one then, QWindow::winId() not.
xcb_window_t nativeWindow(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    return xcb_window_t(handle ? handle->winId() : window->winId());
}

// The text of a UTF8_STRING property, empty when it is not set.
QString utf8Property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
    auto cookie = xcb_get_property(c, 0, window, property, utf8, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    if (!reply || reply->format != 8)
        return {};
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The window a window manager names in _NET_SUPPORTING_WM_CHECK, or none.
xcb_window_t supportingWindow(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    auto cookie = xcb_get_property(c, 0, window, check, XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

// A 32-bit TrueColor visual: windows with it can be fully transparent.
const xcb_visualtype_t *argbVisual(const xcb_screen_t *screen)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem;
         xcb_depth_next(&depth)) {
        if (depth.data->depth != 32)
            continue;
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual)) {
            if (visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                return visual.data;
        }
    }
    return nullptr;
}

// The window manager of wlroots compositors' XWayland names itself so.
constexpr char WlrootsWindowManager[] = "wlroots wm";

} // namespace

// Ends the desktop cover when the left button that started the drag comes up.
// The press made the X server grab the pointer for the strip, so the release
// arrives here whatever lies under the pointer.
class X11WindowSystem::ReleaseWatch final : public QAbstractNativeEventFilter {
public:
    explicit ReleaseWatch(X11WindowSystem &windows) : m_windows(windows) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_BUTTON_RELEASE &&
            static_cast<const xcb_button_release_event_t *>(message)->detail == XCB_BUTTON_INDEX_1)
            QTimer::singleShot(0, qGuiApp, [this] { m_windows.uncoverDesktop(); });
        return false;
    }

private:
    X11WindowSystem &m_windows;
};

X11WindowSystem::X11WindowSystem() = default;

X11WindowSystem::~X11WindowSystem()
{
    uncoverDesktop();
}

QString X11WindowSystem::windowManagerName()
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return {};
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t check = supportingWindow(c, screen->root);
    // A window manager that left names a window that is gone, or one that
    // no longer points to itself.
    if (check == XCB_WINDOW_NONE || supportingWindow(c, check) != check)
        return {};
    return utf8Property(c, check, internAtom(c, "_NET_WM_NAME"));
}

void X11WindowSystem::setPlacedByProgram(QWidget *window, Keyboard keyboard)
{
    if (keyboard != Keyboard::Never || windowManagerName() != QLatin1String(WlrootsWindowManager))
        return;
    m_unmanaged.removeAll(nullptr);
    m_unmanaged.append(window);
    window->setWindowFlag(Qt::BypassWindowManagerHint,
                          window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

bool X11WindowSystem::isUnmanaged(const QWidget *window) const
{
    return std::any_of(m_unmanaged.begin(), m_unmanaged.end(),
                       [window](const QPointer<QWidget> &w) { return w == window; });
}

QPoint X11WindowSystem::position(const QWidget *window) const
{
    return window->pos();
}

void X11WindowSystem::move(QWidget *window, QPoint topLeft)
{
    window->move(topLeft);
}

QPoint X11WindowSystem::pointerPosition(const QWidget *, const QMouseEvent *event) const
{
    return event->globalPosition().toPoint();
}

void X11WindowSystem::coverDesktop()
{
    xcb_connection_t *c = x11Connection();
    if (!c || m_cover)
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_visualtype_t *visual = argbVisual(screen);
    if (!visual)
        return; // a cover would be opaque: the drag keeps to the strip instead
    const xcb_colormap_t colormap = xcb_generate_id(c);
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, visual->visual_id);
    m_cover = xcb_generate_id(c);
    const uint32_t values[] = {0, 0, 1, colormap}; // transparent, unmanaged
    xcb_create_window(c, 32, m_cover, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual->visual_id,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                          XCB_CW_COLORMAP,
                      values);
    xcb_free_colormap(c, colormap);
    xcb_map_window(c, m_cover);
    xcb_flush(c);
    if (!m_releaseWatch) {
        m_releaseWatch = new ReleaseWatch(*this);
        qGuiApp->installNativeEventFilter(m_releaseWatch);
    }
}

void X11WindowSystem::uncoverDesktop()
{
    if (m_releaseWatch && qGuiApp)
        qGuiApp->removeNativeEventFilter(m_releaseWatch);
    delete m_releaseWatch;
    m_releaseWatch = nullptr;
    xcb_connection_t *c = x11Connection();
    if (!c || !m_cover)
        return;
    xcb_destroy_window(c, m_cover);
    xcb_flush(c);
    m_cover = 0;
}

void X11WindowSystem::setTopmost(QWidget *window, bool on)
{
    if (isUnmanaged(window)) {
        // The above band of this window manager is the unmanaged window; out
        // of it the strip is an ordinary managed window.
        if (window->windowFlags().testFlag(Qt::BypassWindowManagerHint) == on)
            return;
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::BypassWindowManagerHint, on);
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            window->show();
        return;
    }
    QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible()) {
        // Qt writes _NET_WM_STATE_ABOVE from the flag when it maps the window.
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing the flag on the QWindow updates _NET_WM_STATE_ABOVE in place;
    // QWidget::setWindowFlag would destroy and re-create the native window.
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(handle->flags());
}

void X11WindowSystem::setSkipTaskbar(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    const xcb_window_t wid = nativeWindow(window);
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internAtom(c, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE)
        return;

    // Extended Window Manager Hints, _NET_WM_STATE: a window that is not
    // mapped carries the state in its property (Qt merges its own states into
    // it when it maps the window); a mapped one asks the window manager.
    if (!window->isVisible()) {
        const xcb_atom_t atoms[] = {skipTaskbar, skipPager};
        xcb_change_property(c, XCB_PROP_MODE_APPEND, wid, state, XCB_ATOM_ATOM, 32, 2, atoms);
        xcb_flush(c);
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = wid;
    event.type = state;
    event.data.data32[0] = 1; // _NET_WM_STATE_ADD
    event.data.data32[1] = skipTaskbar;
    event.data.data32[2] = skipPager;
    event.data.data32[3] = 1; // source: normal application
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

bool X11WindowSystem::startSystemMove(QWidget *window, QPoint pressGlobal)
{
    QWindow *handle = window->windowHandle();
    xcb_connection_t *c = x11Connection();
    if (!handle || !c)
        return handle && handle->startSystemMove();
    if (window->windowFlags().testFlag(Qt::BypassWindowManagerHint)) {
        // No window manager moves it: the caller does, and the cover keeps
        // the pointer's moves coming when it outruns the window.
        coverDesktop();
        return false;
    }
    const xcb_atom_t moveResize = internAtom(c, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE)
        return false;

    // _NET_WM_MOVERESIZE with the root position of the original press, so the
    // window manager keeps the offset the user grabbed instead of the one at
    // the moment the drag was recognised. Positions are device pixels.
    const qreal dpr = handle->devicePixelRatio();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = nativeWindow(window);
    event.type = moveResize;
    event.data.data32[0] = uint32_t(qRound(pressGlobal.x() * dpr));
    event.data.data32[1] = uint32_t(qRound(pressGlobal.y() * dpr));
    event.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    event.data.data32[3] = XCB_BUTTON_INDEX_1;
    event.data.data32[4] = 1; // source: normal application
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
    return true;
}
