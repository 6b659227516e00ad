#include "mocklogind.h"
#include "platform/desktopnotifier.h"
#include "platform/logindsleepwatch.h"
#include "privatebus.h"
#include "stuckbus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

/// org.freedesktop.Notifications, keeping the arguments of each Notify.
class RecordingNotifications : public QDBusVirtualObject {
public:
    QList<QVariantList> calls;
    QString refusal; ///< an error name to answer with

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        QVariantList args = message.arguments();
        if (args.size() == 8)
            args[6] = qdbus_cast<QVariantMap>(args[6]);
        calls << args;
        connection.send(refusal.isEmpty() ? message.createReply(QVariant::fromValue(1u))
                                          : message.createErrorReply(refusal, "refused"));
        return true;
    }
};

} // namespace

/// The notices and the sleep watch against dbus-daemons of the test's own
/// and against sockets that never answer: the machine's buses are never
/// touched, and the event loop never waits on a bus.
class tst_DesktopNotices : public QObject {
    Q_OBJECT

    static constexpr auto AnswerTime = 1000ms;

    PrivateBus sessionBus;
    PrivateBus systemBus;
    MockLogind logind;

    QDBusConnection sessionSide() { return QDBusConnection(QStringLiteral("notices-session")); }
    QDBusConnection systemSide() { return QDBusConnection(QStringLiteral("notices-system")); }

private slots:
    void initTestCase()
    {
        QVERIFY2(sessionBus.start(), qPrintable(sessionBus.errorString()));
        QVERIFY2(systemBus.start(), qPrintable(systemBus.errorString()));
        QVERIFY(
            QDBusConnection::connectToBus(sessionBus.address(), "notices-session").isConnected());
        QVERIFY(QDBusConnection::connectToBus(systemBus.address(), "notices-system").isConnected());
        QVERIFY(logind.registerOn(systemSide()));
    }

    // The notice reaches the service with the program's icon, no sound and
    // its text as plain text; every way it cannot is reported as not shown,
    // without the event loop waiting.
    void aNoticeIsShownOrReportedNotShown_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a service that takes it") << "service" << true;
        QTest::newRow("a service that refuses it") << "refusing" << false;
        QTest::newRow("no service on the bus") << "none" << false;
        QTest::newRow("no session bus") << "no-bus" << false;
        QTest::newRow("a bus that never answers") << "stuck" << false;
        QTest::newRow("a bus that never accepts") << "unaccepting" << false;
    }
    void aNoticeIsShownOrReportedNotShown()
    {
        QFETCH(QString, setup);
        QFETCH(bool, shown);
        RecordingNotifications service;
        const QString name = QStringLiteral("org.freedesktop.Notifications");
        const QString path = QStringLiteral("/org/freedesktop/Notifications");
        if (setup == "service" || setup == "refusing") {
            if (setup == "refusing")
                service.refusal = "org.freedesktop.Notifications.Error.Full";
            QVERIFY(sessionSide().registerVirtualObject(path, &service));
            QVERIFY(sessionSide().registerService(name));
        }
        QString address = sessionBus.address();
        std::unique_ptr<StuckBus> stuck;
        if (setup == "no-bus")
            address.clear();
        if (setup == "stuck" || setup == "unaccepting") {
            stuck = std::make_unique<StuckBus>(setup == "stuck" ? StuckBus::Mode::Accepting
                                                                : StuckBus::Mode::NeverAccepting);
            QVERIFY(stuck->start());
            address = stuck->address();
        }

        std::optional<bool> answer;
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        QElapsedTimer waited;
        waited.start();
        {
            DesktopNotifier notifier(address, AnswerTime);
            notifier.notify({"错过的闹钟", "错过的闹钟：07:00 <b>起床</b> & 走\n第二行"},
                            [&answer](bool s) { answer = s; });
            QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
        }
        QCOMPARE(*answer, shown);
        if (waited.elapsed() > 500)
            QVERIFY2(ticks > 10, "the event loop stood still while the notice waited");
        if (setup == "service") {
            QCOMPARE(service.calls.size(), 1);
            const QVariantList &args = service.calls[0];
            QCOMPARE(args.value(0).toString(), QStringLiteral("Zirvel"));
            QCOMPARE(args.value(2).toString(), QStringLiteral("zirvel"));
            QCOMPARE(args.value(3).toString(), QStringLiteral("错过的闹钟"));
            QCOMPARE(args.value(4).toString(),
                     QStringLiteral("错过的闹钟：07:00 &lt;b&gt;起床&lt;/b&gt; &amp; 走\n第二行"));
            QCOMPARE(args.value(5).toStringList(), QStringList());
            const QVariantMap hints = args.value(6).toMap();
            QCOMPARE(hints.value("suppress-sound"), QVariant(true));
            QCOMPARE(hints.value("desktop-entry"), QVariant(QStringLiteral("zirvel")));
            QCOMPARE(args.value(7).toInt(), 0);
        }
        sessionSide().unregisterService(name);
        sessionSide().unregisterObject(path);
    }

    // The wake-up is told, the going to sleep is not.
    void hearsTheWakeUp()
    {
        LogindSleepWatch watch(systemBus.address());
        QSignalSpy resumed(&watch, &ISleepWatch::resumed);
        watch.start();
        // The watch is listening once its match rule is in: until then a
        // signal may pass unheard, so send until one is heard.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                emit logind.PrepareForSleep(false);
                return resumed.wait(200);
            }(),
            10000);
        resumed.clear();
        emit logind.PrepareForSleep(true);
        QVERIFY(!resumed.wait(500));
        emit logind.PrepareForSleep(false);
        QVERIFY(resumed.wait(5000));
    }

    // A system bus that never answers holds neither start() nor the event loop.
    void aStuckSystemBusHoldsNothing()
    {
        StuckBus stuck(StuckBus::Mode::NeverAccepting);
        QVERIFY(stuck.start());
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        {
            LogindSleepWatch watch(stuck.address());
            watch.start();
            QTRY_VERIFY2(ticks > 10, "the event loop stood still");
        }
    }
};

QTEST_GUILESS_MAIN(tst_DesktopNotices)
#include "tst_desktopnotices.moc"
