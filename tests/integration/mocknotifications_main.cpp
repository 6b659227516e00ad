// A stand-in for a desktop's notification service, for integration tests:
// owns org.freedesktop.Notifications on the bus at ADDRESS (given explicitly,
// so it never lands on the user's own session bus) and appends every Notify
// call to a file as one line of JSON: app, replaces, icon, summary, body,
// actions, hints, timeout. Answers with a fresh id.
//   mock_notifications ADDRESS CALLS-FILE    prints "ready" once it owns the name
// (freedesktop.org's "Desktop Notifications" interface, version 1.2)
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

class MockNotifications : public QDBusVirtualObject {
public:
    explicit MockNotifications(QString path) : m_path(std::move(path)) {}

    QString introspect(const QString &) const override
    {
        return QStringLiteral("<interface name=\"org.freedesktop.Notifications\">"
                              "<method name=\"Notify\"/></interface>");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        const QVariantList args = message.arguments();
        if (message.member() != QLatin1String("Notify") || message.signature() != "susssasa{sv}i") {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("not Notify(susssasa{sv}i)")));
            return true;
        }
        QJsonObject hints;
        const QVariantMap map = qdbus_cast<QVariantMap>(args[6]);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            hints.insert(it.key(), QJsonValue::fromVariant(it.value()));
        const QJsonObject call{{"app", args[0].toString()},
                               {"replaces", qint64(args[1].toUInt())},
                               {"icon", args[2].toString()},
                               {"summary", args[3].toString()},
                               {"body", args[4].toString()},
                               {"actions", QJsonArray::fromStringList(args[5].toStringList())},
                               {"hints", hints},
                               {"timeout", args[7].toInt()}};
        QFile file(m_path);
        if (file.open(QIODevice::Append))
            file.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
        connection.send(message.createReply(QVariant::fromValue(++m_lastId)));
        return true;
    }

private:
    QString m_path;
    uint m_lastId = 0;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mock_notifications ADDRESS CALLS-FILE\n");
        return 2;
    }
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("mock"));
    MockNotifications service(QString::fromLocal8Bit(argv[2]));
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "mock_notifications: cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
