#pragma once

#include <QObject>

/// Tells when the computer wakes from sleep.
class ISleepWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    /// The computer has just woken up.
    void resumed();
};
