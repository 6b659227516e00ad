/*
 * Sends missed items to the desktop notifier. When the notifier reports that the notice was not
 * shown, the notice goes to the missed-notice window instead, if the window table has one.
 */
#include "clock/missednotices.h"

#include "clock/missednoticewindow.h"
#include "platform/notifier.h"
#include "platform/services.h"
#include "ui/windowtable.h"

#include <QPointer>

MissedNotices::MissedNotices(WindowTable &table, QObject *parent) : QObject(parent), m_table(table)
{
}

void MissedNotices::tell(const MissedItems &items)
{
    if (!items.any())
        return;
    const MissedNotice notice = missedNotice(items);
    const DesktopNotice desktop{notice.summary, notice.lines.join(QLatin1Char('\n'))};
    // The QPointer lets the callback do nothing once this object has been destroyed.
    m_table.services().notifier->notify(desktop, [self = QPointer(this), notice](bool shown) {
        if (shown || !self)
            return;
        if (auto *window = self->m_table.window<MissedNoticeWindow>())
            window->add(notice);
    });
}
