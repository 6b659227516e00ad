#include "platform/logindsleepwatch.h"

#include "platform/busclient.h"

#include <system_error>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::seconds AnswerWithin{25};

constexpr char Manager[] = "org.freedesktop.login1.Manager";
constexpr char Signal[] = "PrepareForSleep";

/// Listens until the connection breaks or the relay's target is gone;
/// whether it listened at all.
bool listen(const QString &address, const EventLoopRelay &relay, ISleepWatch *watch)
{
    BusClient bus;
    if (!bus.open(address, SteadyClock::now() + AnswerWithin).ok())
        return false;
    const QString rule = QStringLiteral("type='signal',sender='org.freedesktop.login1',"
                                        "path='/org/freedesktop/login1',interface='%1',member='%2'")
                             .arg(QLatin1String(Manager), QLatin1String(Signal));
    if (!bus.addMatch(rule, SteadyClock::now() + AnswerWithin).ok())
        return false;
    for (;;) {
        BusReply reply;
        const std::optional<QVariantList> args = bus.nextSignal(
            QLatin1String(Manager), QLatin1String(Signal), BusClient::Deadline::max(), &reply);
        if (!args)
            return true;
        // PrepareForSleep(true) comes before the sleep, (false) after it.
        if (!args->value(0).toBool() && !relay.post([watch] { emit watch->resumed(); }))
            return true;
    }
}

} // namespace

LogindSleepWatch::LogindSleepWatch(QString systemAddress, QObject *parent)
    : ISleepWatch(parent), m_systemAddress(std::move(systemAddress))
{
}

LogindSleepWatch::~LogindSleepWatch()
{
    m_relay.detach();
}

void LogindSleepWatch::start()
{
    try {
        // Detached: it waits on the bus for as long as the program runs.
        std::thread([address = m_systemAddress, relay = m_relay, watch = this] {
            // A bus that is not there now is seldom there later: each try
            // waits twice as long as the one before, up to an hour.
            std::chrono::seconds wait = Retry;
            for (;;) {
                if (listen(address, relay, watch))
                    wait = Retry;
                if (!relay.post([] {}))
                    return;
                std::this_thread::sleep_for(wait);
                wait = std::min<std::chrono::seconds>(2 * wait, std::chrono::hours(1));
            }
        }).detach();
    } catch (const std::system_error &) {
        // No thread: the wall clock's jump still tells of a wake-up.
    }
}
