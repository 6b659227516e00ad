#include "platform/localzone.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

// The zone is read once and read again when its file changes: a new zone
// shows from the next conversion on, as it did when every conversion looked.
class tst_LocalZone : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_savedTz;
    bool m_hadTz = false;

    QString zoneFile() const { return m_dir.filePath(QStringLiteral("localtime")); }

    // Points the zone file at a zone, replacing the link in one step, as a
    // system's time-zone setting does.
    void pointAt(const QString &zone)
    {
        const QString fresh = m_dir.filePath(QStringLiteral("localtime.new"));
        QFile::remove(fresh);
        QVERIFY(QFile::link(QStringLiteral("/usr/share/zoneinfo/") + zone, fresh));
        QVERIFY(std::rename(QFile::encodeName(fresh).constData(),
                            QFile::encodeName(zoneFile()).constData()) == 0);
    }

    // The offset of local time from UTC on a day in January and in July.
    static QPair<int, int> offsets()
    {
        const auto at = [](int month) {
            return QDateTime(QDate(2026, month, 15), QTime(12, 0), QTimeZone::utc())
                .toLocalTime()
                .offsetFromUtc();
        };
        return {at(1), at(7)};
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/Asia/Shanghai")))
            QSKIP("no zone data in /usr/share/zoneinfo");
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_savedTz = qgetenv("TZ");
    }
    void init()
    {
        qunsetenv("TZ");
        pointAt(QStringLiteral("Asia/Shanghai"));
    }
    void cleanupTestCase()
    {
        if (m_hadTz)
            qputenv("TZ", m_savedTz);
        else
            qunsetenv("TZ");
    }

    void newZoneShowsAfterTheChange()
    {
        LocalZone zone(zoneFile());
        QVERIFY(LocalZone::ownsTz());
        QCOMPARE(offsets(), qMakePair(8 * 3600, 8 * 3600));

        QSignalSpy changed(&zone, &LocalZone::changed);
        pointAt(QStringLiteral("America/New_York"));
        QVERIFY(changed.wait(5000));
        // Summer and winter time come from the zone's own data.
        QCOMPARE(offsets(), qMakePair(-5 * 3600, -4 * 3600));

        // And again: the watch follows the file to its new target.
        changed.clear();
        pointAt(QStringLiteral("Europe/Berlin"));
        QVERIFY(changed.wait(5000));
        QCOMPARE(offsets(), qMakePair(3600, 2 * 3600));
    }

    // Only the zone file and what it resolves to are watched: other files
    // in its folder come and go unheard.
    void otherFilesInTheFolderAreNotWatched()
    {
        LocalZone zone(zoneFile());
        QSignalSpy changed(&zone, &LocalZone::changed);
        QFile other(m_dir.filePath(QStringLiteral("passwd")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("root:x:0:0::/root:/bin/sh\n");
        other.close();
        QVERIFY(QFile::rename(other.fileName(), m_dir.filePath(QStringLiteral("passwd-"))));
        QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("passwd-"))));
        QVERIFY(!changed.wait(500));
    }

    // The zone's data replaced under the link (new rules for the zone), the
    // zone file as a plain file replaced, and the zone file missing for a
    // moment: each is read again.
    void everyWayTheZoneChangesIsHeard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the data the link resolves to replaced") << "data";
        QTest::newRow("a plain zone file replaced") << "plain";
        QTest::newRow("the link removed, then made again") << "missing";
    }
    void everyWayTheZoneChangesIsHeard()
    {
        QFETCH(QString, how);
        const QString data = m_dir.filePath(QStringLiteral("zone-data"));
        const auto copy = [](const QString &zone, const QString &to) {
            QFile::remove(to + ".new");
            QVERIFY(QFile::copy(QStringLiteral("/usr/share/zoneinfo/") + zone, to + ".new"));
            QVERIFY(std::rename(QFile::encodeName(to + ".new").constData(),
                                QFile::encodeName(to).constData()) == 0);
        };
        if (how == "data") {
            copy(QStringLiteral("Asia/Shanghai"), data);
            QFile::remove(zoneFile());
            QVERIFY(QFile::link(data, zoneFile()));
        } else if (how == "plain") {
            copy(QStringLiteral("Asia/Shanghai"), zoneFile());
        }
        LocalZone zone(zoneFile());
        QCOMPARE(offsets(), qMakePair(8 * 3600, 8 * 3600));
        QSignalSpy changed(&zone, &LocalZone::changed);
        if (how == "data") {
            copy(QStringLiteral("America/New_York"), data);
        } else if (how == "plain") {
            copy(QStringLiteral("America/New_York"), zoneFile());
        } else {
            QVERIFY(QFile::remove(zoneFile()));
            QVERIFY(changed.wait(5000));
            QCOMPARE(changed.size(), 1);
            QVERIFY(
                QFile::link(QStringLiteral("/usr/share/zoneinfo/America/New_York"), zoneFile()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(offsets(), qMakePair(-5 * 3600, -4 * 3600), 5000);
        // Still watched after the change.
        const qsizetype before = changed.size();
        pointAt(QStringLiteral("Europe/Berlin"));
        QTRY_VERIFY_WITH_TIMEOUT(changed.size() > before, 5000);
        QCOMPARE(offsets(), qMakePair(3600, 2 * 3600));
    }

    void usersTzIsLeftAlone()
    {
        qputenv("TZ", "UTC");
        {
            LocalZone zone(zoneFile());
            QVERIFY(!LocalZone::ownsTz());
            QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
        }
        QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
    }

    void tzIsGivenBackWhenDone()
    {
        {
            LocalZone zone(zoneFile());
            QVERIFY(qEnvironmentVariableIsSet("TZ"));
        }
        QVERIFY(!qEnvironmentVariableIsSet("TZ"));
        QVERIFY(!LocalZone::ownsTz());
    }
};

QTEST_GUILESS_MAIN(tst_LocalZone)
#include "tst_localzone.moc"
