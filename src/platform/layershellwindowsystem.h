#pragma once

#include "platform/windowsystem.h"

#include <QHash>

namespace LayerShellQt {
class Window;
}

/// Native Wayland, where the compositor offers layer-shell surfaces: a window
/// the program places (the strip, the pop-ups) is such a surface, anchored to
/// the top-left corner of its screen and placed by its margins, in the top
/// layer when it is topmost and in the bottom layer when not, with no
/// taskbar entry. Other windows (the dialogs) are ordinary toplevels that the
/// compositor places and moves.
class LayerShellWindowSystem final : public IWindowSystem {
public:
    void setTopmost(QWidget *window, bool on) override;
    void setSkipTaskbar(QWidget *window) override;
    bool startSystemMove(QWidget *window, QPoint pressGlobal) override;
    void setPlacedByProgram(QWidget *window, Keyboard keyboard) override;
    QPoint position(const QWidget *window) const override;
    void move(QWidget *window, QPoint topLeft) override;
    QPoint pointerPosition(const QWidget *window, const QMouseEvent *event) const override;

private:
    LayerShellQt::Window *surface(const QWidget *window) const;
};
