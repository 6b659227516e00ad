#include "mocklogind.h"

#include <QDBusMetaType>

QDBusArgument &operator<<(QDBusArgument &arg, const LogindInhibitor &i)
{
    arg.beginStructure();
    // The field order must be the same in both operators and must match a(ssssuu): what, who, why,
    // mode, uid, pid.
    arg << i.what << i.who << i.why << i.mode << i.uid << i.pid;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, LogindInhibitor &i)
{
    arg.beginStructure();
    arg >> i.what >> i.who >> i.why >> i.mode >> i.uid >> i.pid;
    arg.endStructure();
    return arg;
}

MockLogind::MockLogind()
{
    // Must happen before any reply that holds inhibitors is marshalled; the list type is what
    // ListInhibitors returns.
    qDBusRegisterMetaType<LogindInhibitor>();
    qDBusRegisterMetaType<QList<LogindInhibitor>>();
}

bool MockLogind::registerOn(QDBusConnection bus)
{
    // && stops early: if exporting the object fails, the bus name is never requested.
    return bus.registerObject(QString::fromLatin1(Path), this,
                              QDBusConnection::ExportAllSlots |
                                  QDBusConnection::ExportAllSignals) &&
           bus.registerService(QString::fromLatin1(Service));
}

void MockLogind::unregisterFrom(QDBusConnection bus)
{
    bus.unregisterService(QString::fromLatin1(Service));
    bus.unregisterObject(QString::fromLatin1(Path));
}

void MockLogind::PowerOff(bool interactive)
{
    record(QStringLiteral("PowerOff"), interactive);
}

void MockLogind::Reboot(bool interactive)
{
    record(QStringLiteral("Reboot"), interactive);
}

QList<LogindInhibitor> MockLogind::ListInhibitors()
{
    return inhibitors;
}

void MockLogind::record(const QString &method, bool interactive)
{
    // For example, Reboot with interactive true is recorded as "Reboot(true)".
    const QString call = QStringLiteral("%1(%2)").arg(
        method, interactive ? QStringLiteral("true") : QStringLiteral("false"));
    calls << call;
    // sendErrorReply needs the D-Bus message context, so a direct C++ call is only recorded. A
    // refused call is still logged and still emits called.
    if (!refusalName.isEmpty() && calledFromDBus())
        sendErrorReply(refusalName, refusalMessage);
    emit called(call);
}
