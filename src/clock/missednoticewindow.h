#pragma once

#include "clock/misseditems.h"
#include "ui/skinneddialog.h"

class WrappingLabel;

/// The notice of missed alarms and shutdowns where the desktop has no
/// notification service: a small pop-up above other windows that never takes
/// the keyboard and is not modal. A click on it, or on its close mark,
/// closes it. A further notice while it is open is added below the first.
class MissedNoticeWindow : public SkinnedDialog {
    Q_OBJECT
public:
    /// The window's object name, by which scripts and tests find it.
    static constexpr const char *WindowName = "frmMissed";

    explicit MissedNoticeWindow(WindowTable &table);

    static const QList<ControlRow> &design();

    /// Adds the notice's lines and shows the window without activating it.
    void add(const MissedNotice &notice);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_lines;
    WrappingLabel *lblMissed = nullptr;
};
