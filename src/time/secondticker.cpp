#include "time/secondticker.h"

#include "platform/clock.h"

#include <QAbstractEventDispatcher>

namespace {
// Fire this long after the boundary, so a timer that is a little early still
// lands in the new second.
constexpr int Margin = 20;
// A tick this close to Margin is in step with the seconds.
constexpr int Slack = 30;
constexpr int OneSecond = 1000;
} // namespace

SecondTicker::SecondTicker(IClock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SecondTicker::fire);
    // A timer does not fire again while its own tick runs. A receiver that
    // waits in an event loop of its own (it should not) would stop the
    // seconds: the timer starts afresh, once, when such a loop first waits.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_emitting > 0 && m_running && m_rearmedFor != m_ticks) {
                m_rearmedFor = m_ticks;
                m_timer.start(delayToNextSecond(m_clock.now().time()));
            }
        });
    }
}

int SecondTicker::delayToNextSecond(const QTime &now)
{
    return 1000 - now.msec() + Margin;
}

void SecondTicker::start()
{
    m_running = true;
    m_lastDate = {};
    m_timer.start(0); // the current second, once the caller has returned
}

void SecondTicker::stop()
{
    m_running = false;
    m_timer.stop();
}

void SecondTicker::keepInStep(QTime time)
{
    // A repeating timer keeps its step without being set again (setting a
    // timer costs an allocation in the toolkit); only a tick off the
    // second's start (the first, after a suspend or a change of the clock,
    // or once the wall clock drifted from the timer's) sets it to the next
    // second's start, and the tick after that back to whole seconds.
    const int late = time.msec();
    if (late < Margin - Slack / 3 || late > Margin + Slack)
        m_timer.start(delayToNextSecond(time));
    else if (m_timer.interval() != OneSecond)
        m_timer.start(OneSecond);
}

void SecondTicker::fire()
{
    // One reading of the clock per tick, for the next arming and the tick.
    const QDateTime now = m_clock.now();
    const QDate date = now.date();
    const QTime time = now.time();
    if (m_running)
        keepInStep(time);
    // The wall-clock second, compared without a conversion to UTC: two
    // ticks a second apart never meet the same wall time twice, not even
    // where daylight saving ends.
    const int second = time.msecsSinceStartOfDay() / 1000;
    if (date != m_lastDate || second != m_lastSecond) {
        m_lastDate = date;
        m_lastSecond = second;
        ++m_ticks;
        ++m_emitting;
        emit secondPassed(now);
        --m_emitting;
    }
}
