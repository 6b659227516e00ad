/*
 * Runs the options dialog on a live X session and checks its effects from outside the process.
 * Each test builds a TestEnvironment, plugs an X11WindowSystem (and, for autostart, an
 * XdgRegistry) into the window table's services, then shows OptionsDialog through the table, so
 * the services must be set before the show. Clicks go through RealPointer, and results are read
 * back from the autostart file, from xprop and xdotool output, and from a reopened settings store.
 */
#include "autostart/xdgregistry.h"
#include "clock/clockstrip.h"
#include "desktopentryreader.h"
#include "options/optionsdialog.h"
#include "platform/windowsystem.h"
#include "realpointer.h"
#include "testenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using RealPointer::click;
using RealPointer::run;

// The options dialog on a real X server with a window manager (the desktop
// harness starts both): real mouse clicks, the real window-manager states, a
// real autostart folder.
class tst_OptionsX11 : public QObject {
    Q_OBJECT

private slots:
    // A missing X display fails the case, while a missing xdotool only skips it, because
    // chkTopOnTheRealClock runs xdotool directly.
    void initTestCase();
    void autoRunWithTheMouse();
    void chkTopOnTheRealClock();

private:
    bool isAbove(QWidget *w) const;
    QString readFile(const QString &path) const;
};

void tst_OptionsX11::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "needs an X display: run it with tests/support/harness-run.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is needed");
}

// Reads the state from the window manager's _NET_WM_STATE property, not from Qt's window flags, so
// it reports what the manager actually applied.
bool tst_OptionsX11::isAbove(QWidget *w) const
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                         QStringLiteral("_NET_WM_STATE")})
        .contains("_NET_WM_STATE_ABOVE");
}

QString tst_OptionsX11::readFile(const QString &path) const
{
    QFile f(path);
    // An unopenable file, such as an entry that was never written, gives an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void tst_OptionsX11::autoRunWithTheMouse()
{
    TestEnvironment env;
    X11WindowSystem windows;
    const QString folder = env.dir.filePath(QStringLiteral("config/autostart"));
    // The first folder is the user's autostart folder that the test inspects; the second stands
    // for the system folder.
    XdgRegistry registry({folder, env.dir.filePath(QStringLiteral("system"))}, env.messages);
    env.table->services().windows = &windows;
    env.table->services().registry = &registry;
    env.store->save(QStringLiteral("Settings"), QStringLiteral("chkinttime"), QStringLiteral("1"));

    OptionsDialog *w = env.table->show<OptionsDialog>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *autoRun = w->findChild<QCheckBox *>(QStringLiteral("chkAutoRun"));
    const QString entry = folder + QStringLiteral("/QarnexTime.desktop");

    QVERIFY(click(autoRun));
    QTRY_VERIFY(autoRun->isChecked());
    // Ticking the box must create an entry that is not Hidden and whose Exec runs this very
    // executable.
    const auto keys = DesktopEntryReader::mainGroup(readFile(entry));
    QVERIFY(keys);
    QVERIFY(!keys->contains(QStringLiteral("Hidden")));
    QCOMPARE(DesktopEntryReader::execArguments(keys->value(QStringLiteral("Exec"))),
             QStringList{QCoreApplication::applicationFilePath()});
    // validate gives no value when no validator can run; then this check is left out.
    if (const auto remarks = DesktopEntryReader::validate(entry))
        QVERIFY2(remarks->isEmpty(), qPrintable(*remarks));

    // A picture of the dialog as it stands, for people to look at.
    w->repaint();
    // Flushes the repaint to the server before import grabs the root window. frameGeometry
    // includes the manager's frame, so a 400x300 frame at (10,20) crops as "400x300+10+20".
    QGuiApplication::sync();
    const QRect r = w->frameGeometry();
    run(QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
         QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
         QStringLiteral("+repage"), QStringLiteral("options.png")});

    QVERIFY(click(autoRun));
    QTRY_VERIFY(!autoRun->isChecked());
    // Unticking keeps the file but marks it Hidden=true.
    QCOMPARE(DesktopEntryReader::mainGroup(readFile(entry))->value(QStringLiteral("Hidden")),
             QStringLiteral("true"));

    QVERIFY(click(w->findChild<QPushButton *>(QStringLiteral("cmdOk"))));
    QTRY_VERIFY(!env.table->isLoaded<OptionsDialog>());
    // A freshly opened store proves that OK wrote the value rather than only holding it in memory.
    QCOMPARE(env.reopenStore()->get(QStringLiteral("Settings"), QStringLiteral("chkautorun")),
             QStringLiteral("0"));
    QVERIFY(env.messages.texts.isEmpty());
}

void tst_OptionsX11::chkTopOnTheRealClock()
{
    TestEnvironment env;
    X11WindowSystem windows;
    env.table->services().windows = &windows;

    ClockStrip *clock = env.table->window<ClockStrip>();
    QVERIFY(QTest::qWaitForWindowExposed(clock));
    // The manager applies states asynchronously, hence QTRY for each state check.
    QTRY_VERIFY(isAbove(clock));
    clock->move(300, 500);
    QTRY_COMPARE(clock->pos(), QPoint(300, 500));
    // Kept to prove that OK changes the stacking in place without recreating the native window.
    const WId nativeWindow = clock->winId();

    OptionsDialog *w = env.table->show<OptionsDialog>();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *top = w->findChild<QCheckBox *>(QStringLiteral("chkTop"));

    // The box opens showing the clock on top.
    QVERIFY(top->isChecked());
    QVERIFY(click(top));
    QTRY_VERIFY(!top->isChecked());
    QTRY_VERIFY(!isAbove(clock));
    QVERIFY(click(top));
    QTRY_VERIFY(top->isChecked());
    QTRY_VERIFY(isAbove(clock));

    // OK with the box ticked keeps it on top; in place, same native window.
    QVERIFY(click(w->findChild<QPushButton *>(QStringLiteral("cmdOk"))));
    QTRY_VERIFY(!env.table->isLoaded<OptionsDialog>());
    QVERIFY(isAbove(clock));
    QCOMPARE(clock->winId(), nativeWindow);
    const QByteArray geometry = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                QString::number(nativeWindow)});
    // Asks the X server for the position, so a window recreated elsewhere would fail.
    QVERIFY2(geometry.contains("Position: 300,500"), geometry.constData());
}

int main(int argc, char *argv[])
{
    // Without a display, start anyway: initTestCase says what is missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_OptionsX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_options_x11.moc"
