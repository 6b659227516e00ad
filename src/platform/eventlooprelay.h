#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

/// Hands work from a thread of ours to the event loop of `target`'s thread,
/// for as long as the target lives: post() from any thread queues the work;
/// once the target is gone (or detach() ran) nothing more is queued. Copies
/// share one link.
class EventLoopRelay {
public:
    explicit EventLoopRelay(QObject *target) : m_link(std::make_shared<Link>(target)) {}

    /// Queues `work` to run on the target's thread; false when the target is gone.
    bool post(std::function<void()> work) const
    {
        const std::lock_guard lock(m_link->mutex);
        if (!m_link->target)
            return false;
        return QMetaObject::invokeMethod(m_link->target, std::move(work), Qt::QueuedConnection);
    }
    /// From the target's thread, before the target goes: nothing more is queued.
    void detach() const
    {
        const std::lock_guard lock(m_link->mutex);
        m_link->target = nullptr;
    }

private:
    struct Link {
        explicit Link(QObject *t) : target(t) {}
        std::mutex mutex;
        QObject *target;
    };
    std::shared_ptr<Link> m_link;
};
