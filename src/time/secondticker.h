#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

class IClock;

/// Fires once per wall-clock second, just after the second begins, so the
/// display never skips or repeats a second and the program wakes about once
/// a second. The first tick comes as soon as the event loop runs after
/// start(), so the second the ticker starts in counts too. In step, a tick
/// costs no timer set-up: one repeating timer keeps the seconds.
///
/// Nothing that runs inside the tick may block: receivers decide and return,
/// and start anything that may wait (a message box, a pop-up's load, a power
/// request) after the tick has returned. Even a receiver that breaks this
/// rule and runs an event loop does not stop the seconds: the timer is set
/// afresh when that loop first waits.
class SecondTicker : public QObject {
    Q_OBJECT
public:
    explicit SecondTicker(IClock &clock, QObject *parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return m_running; }

    /// Milliseconds from a time to shortly after the next second boundary.
    static int delayToNextSecond(const QTime &now);

signals:
    void secondPassed(const QDateTime &now);

private:
    void fire();
    void keepInStep(QTime time);

    IClock &m_clock;
    QTimer m_timer;
    QDate m_lastDate; ///< with m_lastSecond: the wall-clock second of the last tick
    int m_lastSecond = -1;
    bool m_running = false;
    int m_emitting = 0;       ///< ticks being emitted (more than one: a receiver's own loop)
    quint64 m_ticks = 0;      ///< ticks emitted so far
    quint64 m_rearmedFor = 0; ///< the tick during which the timer was last set afresh
};
