#include "clock/missednoticewindow.h"

#include "platform/services.h"
#include "platform/windowsystem.h"
#include "ui/wrappinglabel.h"

#include <QMouseEvent>

using Kind = ControlRow::Kind;

const QList<ControlRow> &MissedNoticeWindow::design()
{
    // clang-format off
    static const QList<ControlRow> table = {
        {.kind = Kind::Window,
         .rect = {0, 0, 315, 174},
         .caption = QT_TRANSLATE_NOOP("MissedNoticeWindow", "错过的提醒"),
         .picture = ":/skin-small.png",
         .centred = true,
         .context = "MissedNoticeWindow"},
        {.kind = Kind::Title, .name = "lblTitle", .rect = {72, 8, 153, 33}, .caption = QT_TRANSLATE_NOOP("MissedNoticeWindow", "错过的提醒")},
        {.kind = Kind::CloseMark, .name = "lblMin", .rect = {288, 0, 25, 25}},
        // The lines wrap inside the box; what does not fit is not shown.
        {.kind = Kind::WrappingShowBox, .name = "lblMissed", .rect = {24, 56, 267, 97}},
    };
    // clang-format on
    return table;
}

MissedNoticeWindow::MissedNoticeWindow(WindowTable &table)
    : SkinnedDialog(table, design()), lblMissed(control<WrappingLabel>(QStringLiteral("lblMissed")))
{
    // Shown while the user works elsewhere: it must not take the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // A click on the text closes the window like a click beside it.
    lblMissed->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MissedNoticeWindow::add(const MissedNotice &notice)
{
    m_lines << notice.lines;
    lblMissed->setText(m_lines.join(QLatin1Char('\n')));
    if (isVisible())
        return;
    services().windows->setTopmost(this, true);
    show();
}

void MissedNoticeWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        unload();
        return;
    }
    SkinnedDialog::mouseReleaseEvent(event);
}
