#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

/// The window states that need the window manager: the always-on-top band,
/// no taskbar/pager entry, the interactive move, and the windows the program
/// places itself (the strip and the pop-ups).
class IWindowSystem {
public:
    /// Whether a window the program places takes the keyboard when shown.
    enum class Keyboard { Never, OnDemand };

    virtual ~IWindowSystem() = default;
    /// Put a top-level window into the always-on-top band or take it out, in
    /// place: no move, no resize, no re-creation of the native window.
    virtual void setTopmost(QWidget *window, bool on) = 0;
    /// Keep the window off the taskbar and the pager: a hidden window carries
    /// the state into its next show, a shown one gets it at once. A hidden
    /// window loses the state, and showing it may map a new native window,
    /// so this is called before and after every show.
    virtual void setSkipTaskbar(QWidget *window) = 0;
    /// Hand a drag that began with a left press at `pressGlobal` (logical
    /// pixels) to the window manager's interactive move; the window keeps its
    /// offset to the pointer as grabbed at the press. False when the platform
    /// has none; the caller then moves the window itself.
    virtual bool startSystemMove(QWidget *window, QPoint pressGlobal) = 0;
    /// Marks a window whose place the program chooses, which stays where it is
    /// put: called once, before its first show, with the window already at
    /// its start position.
    virtual void setPlacedByProgram(QWidget *window, Keyboard keyboard) = 0;
    /// The window's top-left corner on the desktop, in logical pixels, and
    /// the move that changes it.
    virtual QPoint position(const QWidget *window) const = 0;
    virtual void move(QWidget *window, QPoint topLeft) = 0;
    /// Where on the desktop the pointer was for a mouse event of the window.
    virtual QPoint pointerPosition(const QWidget *window, const QMouseEvent *event) const = 0;
};

/// X11 (and XWayland) through Qt and xcb.
class X11WindowSystem final : public IWindowSystem {
public:
    void setTopmost(QWidget *window, bool on) override;
    void setSkipTaskbar(QWidget *window) override;
    bool startSystemMove(QWidget *window, QPoint pressGlobal) override;
    void setPlacedByProgram(QWidget *window, Keyboard keyboard) override;
    QPoint position(const QWidget *window) const override;
    void move(QWidget *window, QPoint topLeft) override;
    QPoint pointerPosition(const QWidget *window, const QMouseEvent *event) const override;
};
