#pragma once

#include "clock/misseditems.h"

#include <QObject>

class WindowTable;

/// Tells the user what came due and did not run: through the desktop's
/// notification service, or, where none takes the notice, in a window of
/// ours (MissedNoticeWindow).
class MissedNotices : public QObject {
    Q_OBJECT
public:
    explicit MissedNotices(WindowTable &table, QObject *parent = nullptr);

    void tell(const MissedItems &items);

private:
    WindowTable &m_table;
};
