#include "platform/layershellwindowsystem.h"

#include <LayerShellQt/Window>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The screen whose corner the margins count from.
QPoint screenOrigin(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

} // namespace

LayerShellQt::Window *LayerShellWindowSystem::surface(const QWidget *window) const
{
    // A surface made by setPlacedByProgram() is the native window's child.
    const QWindow *handle = window->windowHandle();
    return handle ? handle->findChild<LayerShellQt::Window *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void LayerShellWindowSystem::setPlacedByProgram(QWidget *window, Keyboard keyboard)
{
    const QPoint place = window->pos() - screenOrigin(window);
    window->winId(); // the native window, which becomes the layer surface
    LayerShellQt::Window *layer = LayerShellQt::Window::get(window->windowHandle());
    layer->setScope(QStringLiteral("zirvel"));
    layer->setAnchors({LayerShellQt::Window::AnchorTop, LayerShellQt::Window::AnchorLeft});
    // Counted from the screen's own corner, not below a panel's reserved
    // band, so the strip is where it would be on X11.
    layer->setExclusiveZone(-1);
    layer->setMargins(QMargins(place.x(), place.y(), 0, 0));
    layer->setKeyboardInteractivity(keyboard == Keyboard::Never
                                        ? LayerShellQt::Window::KeyboardInteractivityNone
                                        : LayerShellQt::Window::KeyboardInteractivityOnDemand);
    layer->setLayer(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                        ? LayerShellQt::Window::LayerTop
                        : LayerShellQt::Window::LayerBottom);
}

void LayerShellWindowSystem::setTopmost(QWidget *window, bool on)
{
    // The flag answers isTopmost(); on a layer surface the layer carries it.
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);
    if (LayerShellQt::Window *layer = surface(window))
        layer->setLayer(on ? LayerShellQt::Window::LayerTop : LayerShellQt::Window::LayerBottom);
}

void LayerShellWindowSystem::setSkipTaskbar(QWidget *)
{
    // Layer surfaces have no taskbar entry; toplevels cannot ask for none.
}

bool LayerShellWindowSystem::startSystemMove(QWidget *window, QPoint)
{
    if (surface(window))
        return false; // moved by its margins, below
    QWindow *handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

QPoint LayerShellWindowSystem::position(const QWidget *window) const
{
    if (const LayerShellQt::Window *layer = surface(window))
        return screenOrigin(window) + QPoint(layer->margins().left(), layer->margins().top());
    return window->pos();
}

void LayerShellWindowSystem::move(QWidget *window, QPoint topLeft)
{
    LayerShellQt::Window *layer = surface(window);
    if (!layer) {
        window->move(topLeft);
        return;
    }
    // A drag moves the surface when the button comes up. While the button
    // is down, compositors differ in where they count the pointer from once
    // the surface has moved (sway: from where it was at the press; others:
    // from where it is), and counting from the wrong one makes the strip run
    // away from the pointer; a surface that stays put is counted from alike.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return;
    const QPoint place = topLeft - screenOrigin(window);
    layer->setMargins(QMargins(place.x(), place.y(), 0, 0));
    // New margins take effect with the surface's next commit.
    window->update();
}

QPoint LayerShellWindowSystem::pointerPosition(const QWidget *window,
                                               const QMouseEvent *event) const
{
    // Wayland tells a surface where the pointer is on it, not on the desktop.
    if (surface(window))
        return position(window) + event->scenePosition().toPoint();
    return event->globalPosition().toPoint();
}
