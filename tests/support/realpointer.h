#pragma once

#include <QByteArray>
#include <QStringList>

class QWidget;

/// The real pointer on the test's X display (xdotool), for Qt Tests that run
/// in the desktop harness and drive their windows as a user would.
namespace RealPointer {

/// Runs a command and returns its standard output; empty on failure.
QByteArray run(const QString &program, const QStringList &arguments);

/// Clicks the middle of `w` with mouse `button` (1 left, 3 right). A window
/// that was just shown can be exposed before Qt has heard where the window
/// manager put it (openbox reparents it into a frame, maps it, and only then
/// tells the client its place); a click aimed from the stale position lands
/// beside the window. So this waits until Qt's idea of the window's place is
/// the X server's; false when it never is.
[[nodiscard]] bool click(QWidget *w, int button = 1);

} // namespace RealPointer
