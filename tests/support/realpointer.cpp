/*
 * Drives the real pointer on the X display through outside tools. run starts a program and
 * collects its output. placedAsQtThinks reads xwininfo's report for a window. click waits on that
 * check before it moves and clicks with xdotool.
 */
#include "realpointer.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace RealPointer {

namespace {

// True when the window is on screen where Qt believes it is, as the X server
// reports it.
bool placedAsQtThinks(QWidget *window)
{
    const QByteArray info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    // Gives the rest of the line after the label, trimmed, or empty if the label is absent. For
    // example, "Map State: IsViewable" gives "IsViewable".
    const auto field = [&](const QByteArray &name) {
        const qsizetype at = info.indexOf(name);
        return at < 0 ? QByteArray() : info.mid(at + name.size()).split('\n').first().trimmed();
    };
    return field("Map State:") == "IsViewable" &&
           QPoint(field("Absolute upper-left X:").toInt(),
                  field("Absolute upper-left Y:").toInt()) == window->geometry().topLeft();
}

} // namespace

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // A timeout, a crash and a nonzero exit all give the same empty result as a program that
    // printed nothing.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

bool click(QWidget *w, int button)
{
    QWidget *window = w->window();
    // qWaitFor keeps processing events and runs xwininfo again until the check holds or its
    // timeout passes.
    if (!QTest::qWaitFor([&] { return placedAsQtThinks(window); }))
        return false;
    const QPoint p = w->mapToGlobal(w->rect().center());
    // xdotool's own result is ignored, so true only means the window was in place.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
         QStringLiteral("click"), QString::number(button)});
    return true;
}

} // namespace RealPointer
