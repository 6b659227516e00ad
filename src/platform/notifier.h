#pragma once

#include <QString>

#include <functional>

/// A quiet message for the person at the screen.
struct DesktopNotice {
    QString summary;
    QString body; ///< plain text; lines separated by "\n"
};

/// Shows notices through the desktop's notification service.
class INotifier {
public:
    /// shown: the service took the notice (false: none answered, or it
    /// refused). Called once, later, from the event loop.
    using Done = std::function<void(bool shown)>;

    virtual ~INotifier() = default;
    virtual void notify(const DesktopNotice &notice, Done done) = 0;
};
