/*
 * Turns left-button presses, moves and releases on a window into window moves. press() records the
 * pointer and its offset from the window's corner. move() waits until the pointer has gone the
 * platform's drag distance, then hands the move to the window system, or moves the window itself
 * if that is refused. release() ends either kind. All positions come from IWindowSystem, and
 * move() does nothing until a press has set the state.
 */
#include "ui/titledrag.h"

#include "platform/windowsystem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TitleDrag::TitleDrag(QWidget *window, IWindowSystem &windows) : m_window(window), m_windows(windows)
{
}

bool TitleDrag::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_state = State::Pressed;
    m_pressGlobal = m_windows.pointerPosition(m_window, event);
    m_offset = m_pressGlobal - m_windows.position(m_window);
    return true;
}

bool TitleDrag::move(QMouseEvent *event)
{
    if (m_state == State::Idle || !(event->buttons() & Qt::LeftButton)) {
        m_state = State::Idle;
        return false;
    }
    const QPoint global = m_windows.pointerPosition(m_window, event);
    if (m_state == State::Pressed) {
        // Below the drag distance nothing moves yet, but the event still counts as handled.
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return true;
        if (m_windows.startSystemMove(m_window, m_pressGlobal)) {
            m_state = State::SystemMove;
            return true;
        }
        // The system refused the move, so this same event already moves the window by hand.
        m_state = State::ManualMove;
    }
    if (m_state == State::ManualMove)
        m_windows.move(m_window, global - m_offset);
    return true;
}

bool TitleDrag::release(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Where the window follows the pointer only when the button comes up.
    if (m_state == State::ManualMove)
        m_windows.move(m_window, m_windows.pointerPosition(m_window, event) - m_offset);
    m_state = State::Idle;
    return true;
}
