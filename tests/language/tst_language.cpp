// Which language the program speaks for a user's list of languages, and that
// each one brings its own translations and the toolkit's.

#include "language/language.h"

#include <QCoreApplication>
#include <QTest>

class tst_Language : public QObject {
    Q_OBJECT

private slots:
    // The first language we have wins; none at all, Simplified Chinese.
    void choose_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("expected");
        const QString zhCN = QString::fromLatin1(Language::SimplifiedChinese);
        const QString zhTW = QString::fromLatin1(Language::TraditionalChinese);
        const QString en = QString::fromLatin1(Language::English);
        QTest::newRow("nothing") << QStringList{} << zhCN;
        QTest::newRow("C locale") << QStringList{"C"} << zhCN;
        QTest::newRow("another language only") << QStringList{"de-DE", "de"} << zhCN;
        QTest::newRow("mainland") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << zhCN;
        QTest::newRow("Singapore") << QStringList{"zh-SG"} << zhCN;
        QTest::newRow("plain zh") << QStringList{"zh"} << zhCN;
        QTest::newRow("Taiwan") << QStringList{"zh-TW", "zh-Hant-TW", "zh"} << zhTW;
        QTest::newRow("Hong Kong") << QStringList{"zh-HK", "zh-Hant-HK"} << zhTW;
        QTest::newRow("Macao") << QStringList{"zh-MO"} << zhTW;
        QTest::newRow("Traditional script, no region") << QStringList{"zh-Hant"} << zhTW;
        QTest::newRow("Simplified script in Hong Kong") << QStringList{"zh-Hans-HK"} << zhCN;
        QTest::newRow("underscores, any case") << QStringList{"ZH_tw"} << zhTW;
        QTest::newRow("English") << QStringList{"en-US", "en"} << en;
        QTest::newRow("British English") << QStringList{"en-GB"} << en;
        QTest::newRow("first we have, after one we lack")
            << QStringList{"fr-FR", "en-US", "zh-CN"} << en;
        QTest::newRow("first of two we have") << QStringList{"zh-TW", "en-US"} << zhTW;
    }
    void choose()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, expected);
        QCOMPARE(Language::choose(uiLanguages), expected);
    }

    // A scope changes the texts made while it lives, not the program's
    // language, and gives the previous one back when it ends.
    void scopes()
    {
        const QString source = QStringLiteral("闹钟");
        QCOMPARE(Language::use(QString::fromLatin1(Language::SimplifiedChinese)),
                 QString::fromLatin1(Language::SimplifiedChinese));
        QCOMPARE(Language::translate("AlarmDialog", "闹钟"), source);
        QString english;
        {
            const Language::Scope outer(QString::fromLatin1(Language::English));
            english = Language::translate("AlarmDialog", "闹钟");
            QVERIFY2(english != source && !english.isEmpty(), qPrintable(english));
            {
                const Language::Scope inner(QString::fromLatin1(Language::TraditionalChinese));
                QCOMPARE(Language::current(), QString::fromLatin1(Language::TraditionalChinese));
                QCOMPARE(Language::translate("AlarmDialog", "闹钟"), QStringLiteral("鬧鐘"));
            }
            QCOMPARE(Language::current(), QString::fromLatin1(Language::English));
            QCOMPARE(Language::program(), QString::fromLatin1(Language::SimplifiedChinese));
        }
        QCOMPARE(Language::current(), QString::fromLatin1(Language::SimplifiedChinese));
        QCOMPARE(Language::translate("AlarmDialog", "闹钟"), source);

        // Unknown languages and texts fall back to the sources.
        const Language::Scope unknown(QStringLiteral("fr"));
        QCOMPARE(Language::current(), QString::fromLatin1(Language::SimplifiedChinese));
        const Language::Scope inEnglish(QString::fromLatin1(Language::English));
        QCOMPARE(Language::translate("AlarmDialog", "没有这句"), QStringLiteral("没有这句"));
        QCOMPARE(Language::translate("NoSuchContext", "闹钟"), source);
    }

    // Once the application exists, the program's language also brings the
    // toolkit's own texts (here a text box's menu) and tr(); switching the
    // program's language switches them.
    void toolkitTextsFollow()
    {
        const auto copy = [] { return QCoreApplication::translate("QLineEdit", "&Copy"); };
        Language::use(QString::fromLatin1(Language::SimplifiedChinese));
        Language::attachToApplication();
        QVERIFY2(copy().startsWith(QStringLiteral("复制")), qPrintable(copy()));
        QCOMPARE(QCoreApplication::translate("AlarmDialog", "闹钟"), QStringLiteral("闹钟"));
        Language::use(QString::fromLatin1(Language::TraditionalChinese));
        QVERIFY2(copy().startsWith(QStringLiteral("複製")), qPrintable(copy()));
        QCOMPARE(QCoreApplication::translate("AlarmDialog", "闹钟"), QStringLiteral("鬧鐘"));
        Language::use(QString::fromLatin1(Language::English));
        QCOMPARE(copy(), QStringLiteral("&Copy"));
        {
            // A scope leaves the toolkit's texts alone.
            const Language::Scope scope(QString::fromLatin1(Language::SimplifiedChinese));
            QCOMPARE(copy(), QStringLiteral("&Copy"));
        }
        Language::use(QString::fromLatin1(Language::SimplifiedChinese));
        QVERIFY(copy().startsWith(QStringLiteral("复制")));
    }
};

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
