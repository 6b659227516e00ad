// The menu of a text box, opened by a real right click on a real X server:
// the toolkit's own texts in the program's language, as its own windows.

#include "alarm/alarmdialog.h"
#include "controlof.h"
#include "language/language.h"
#include "platform/windowsystem.h"
#include "realpointer.h"
#include "testenvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

class tst_TextMenuX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "needs an X display: run it with tests/support/harness-run.sh");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is needed");
        Language::attachToApplication();
    }
    void cleanup() { Language::use(QString::fromLatin1(Language::SimplifiedChinese)); }

    void hourBoxMenu_data()
    {
        QTest::addColumn<QString>("language"); ///< empty: as chosen from the environment
        QTest::addColumn<QStringList>("expected");
        // Started with LANG=zh_CN.UTF-8 (see CMakeLists.txt).
        QTest::newRow("as started, zh_CN")
            << QString() << QStringList{"撤消(&U)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "全选"};
        QTest::newRow("Traditional Chinese")
            << QString::fromLatin1(Language::TraditionalChinese)
            << QStringList{"復原(&U)", "剪下(&T)", "複製(&C)", "貼上(&P)", "全部選擇"};
        QTest::newRow("English") << QString::fromLatin1(Language::English)
                                 << QStringList{"&Undo", "Cu&t", "&Copy", "&Paste", "Select All"};
    }
    void hourBoxMenu()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        Language::use(language.isEmpty() ? Language::ofSystem() : language);

        TestEnvironment env;
        X11WindowSystem windows;
        env.table->services().windows = &windows;
        AlarmDialog *dialog = env.table->show<AlarmDialog>();
        // Active: the window manager is done with it, so the click reaches it
        // (a window just mapped where the last one was may not be yet).
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Not so soon after the last row's click that this one counts as its
        // double click, which opens no menu.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(RealPointer::click(controlOf<QLineEdit>(dialog, "txtHour"), 3));
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QStringList shown;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                shown << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
        }
        menu->close();
        for (const QString &text : expected)
            QVERIFY2(shown.contains(text), qPrintable(shown.join(QLatin1String(" | "))));
    }
};

QTEST_MAIN(tst_TextMenuX11)
#include "tst_textmenu_x11.moc"
