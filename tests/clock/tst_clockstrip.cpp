/*
 * Tests the always-on-top clock strip window: each test loads it from a fresh TestEnvironment and
 * drives it with clicks, drags, screen notices and ticks of the environment's clock. It then
 * checks the strip's placement, label text, saved settings and the alarm windows it loads. The
 * environment's window table loads and unloads windows, its store holds settings, and its window
 * fake records top-most and system-move calls. `init` and `cleanup` rebuild the environment around
 * every test, so no loaded window or setting carries over.
 */
#include "alarm/alarmdialog.h"
#include "alarm/alarmpopup.h"
#include "clock/clockstrip.h"
#include "controlof.h"
#include "savesettings.h"
#include "testenvironment.h"
#include "time/secondticker.h"
#include "time/timetext.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_ClockStrip : public QObject {
    Q_OBJECT

private:
    // Replaced before every test and destroyed after it, so each test starts with nothing loaded.
    std::unique_ptr<TestEnvironment> env;
    // Goes through the window table, so the table then reports ClockStrip as loaded and `unload`
    // takes it out again.
    ClockStrip *load() { return env->table->window<ClockStrip>(); }
    // Points inside the end caps of the 86 × 19 strip, at mid-height; the right one lies in the
    // last 10 pixels, which the label must leave free.
    static QPoint leftCap() { return QPoint(4, 9); }
    static QPoint rightCap() { return QPoint(82, 9); }

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    // Two rounds show that a drag before unloading does not carry into the next load: each load
    // puts the strip back at (638, 24), frameless and set top-most.
    void placedAtStartOnEveryLoad()
    {
        for (int round = 0; round < 2; ++round) {
            ClockStrip *w = load();
            QVERIFY(w->isVisible());
            QCOMPARE(w->pos(), QPoint(638, 24));
            QCOMPARE(w->size(), QSize(86, 19));
            QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(!env->windows.topmostCalls.isEmpty());
            QVERIFY(env->windows.topmostCalls.last().on);
            w->move(100, 300); // a drag; the next load ignores it
            w->unload();
            QVERIFY(!env->table->isLoaded<ClockStrip>());
        }
        // The dragged position is still saved on unload, in twips: 100 px × 15 = 1500.
        QCOMPARE(env->store->get(QStringLiteral("Settings"), QStringLiteral("MainLeft")),
                 QStringLiteral("1500"));
    }

    // A monitor goes away (or the layout changes) while the strip is on it:
    // whatever notice the screens send, the strip comes back into view on
    // the screen that is left (800 × 800 here); a strip in view stays put.
    void backInViewWhenTheScreensChange_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QPoint>("before");
        QTest::addColumn<QPoint>("after");
        for (const char *notice :
             {"screen removed", "screen added", "geometry changed", "available area changed"}) {
            // A strip at x = 2000 is off the only screen and is pulled to its right edge: 800 − 86
            // = 714, with y unchanged.
            QTest::addRow("%s, strip off every screen", notice)
                << notice << QPoint(2000, 300) << QPoint(714, 300);
            QTest::addRow("%s, strip in view", notice)
                << notice << QPoint(100, 300) << QPoint(100, 300);
        }
    }
    void backInViewWhenTheScreensChange()
    {
        QFETCH(QString, notice);
        QFETCH(QPoint, before);
        QFETCH(QPoint, after);

        ClockStrip *w = load();
        QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry(), QRect(0, 0, 800, 800));
        w->move(before);
        QCOMPARE(w->pos(), before);
        // The test has one screen, so the same screen object is sent for both "removed" and
        // "added".
        if (notice == QLatin1String("screen removed"))
            emit qGuiApp->screenRemoved(screen);
        else if (notice == QLatin1String("screen added"))
            emit qGuiApp->screenAdded(screen);
        else if (notice == QLatin1String("geometry changed"))
            emit screen->geometryChanged(screen->geometry());
        else
            emit screen->availableGeometryChanged(screen->availableGeometry());
        // Polls because the strip may move after the notice rather than during it; the wait and
        // second compare check that it does not move again.
        QTRY_COMPARE(w->pos(), after);
        QTest::qWait(20);
        QCOMPARE(w->pos(), after);
    }

    void labelShowsTheSecond_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59";
        QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00";
        QTest::newRow("morning") << QTime(7, 5, 9) << "07:05:09";
    }
    void labelShowsTheSecond()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        ClockStrip *w = load();
        // 20 ms past the second, the same offset the ticker aims for after each boundary.
        env->clock.set(QDateTime(QDate(2026, 12, 9), time.addMSecs(20)));
        w->findChild<SecondTicker *>()->secondPassed(env->clock.now());
        QCOMPARE(controlOf<TimeLabel>(w, "Label1")->text(), text);
        // The label's right edge must stay left of x = 76, so clicks on the right cap reach the
        // strip itself.
        QVERIFY(controlOf<TimeLabel>(w, "Label1")->geometry().right() <
                86 - 10); // the right cap stays free
    }

    // The X server's copies of pre-painted cells against Qt's painting of the
    // same time (here the picture of a fake server; tst_strippixels_x11 reads
    // a real one back). A server that cannot draw on the window leaves the
    // painting to Qt.
    void secondsDrawnByTheServer_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<bool>("serverDraws");
        QTest::newRow("a second") << QTime(12, 34, 56) << QTime(12, 34, 57) << true;
        QTest::newRow("09:59:59 to 10:00:00") << QTime(9, 59, 59) << QTime(10, 0, 0) << true;
        QTest::newRow("23:59:59 to 00:00:00") << QTime(23, 59, 59) << QTime(0, 0, 0) << true;
        QTest::newRow("the clock set") << QTime(7, 5, 9) << QTime(18, 46, 32) << true;
        QTest::newRow("the same second") << QTime(11, 11, 11) << QTime(11, 11, 11) << true;
        QTest::newRow("no server") << QTime(9, 59, 59) << QTime(10, 0, 0) << false;
    }
    void secondsDrawnByTheServer()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(bool, serverDraws);
        ClockStrip *w = load();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The strip takes ownership of the pixel fake; the raw pointer is kept to read its
        // counters afterwards.
        auto owned = std::make_unique<FakeWindowPixels>();
        FakeWindowPixels *pixels = owned.get();
        pixels->accept = serverDraws;
        w->useWindowPixels(std::move(owned));
        const auto tick = [&](QTime time) {
            env->clock.set(QDateTime(QDate(2026, 12, 9), time.addMSecs(20)));
            emit w->findChild<SecondTicker *>()->secondPassed(env->clock.now());
            QCoreApplication::processEvents();
        };
        tick(from);
        // Qt's painting of the first second becomes the fake server's picture, so the server's
        // cell copies for the second tick can be compared with Qt's own painting of it.
        pixels->screen = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int flushes = pixels->flushes;
        tick(to);
        QCOMPARE(controlOf<TimeLabel>(w, "Label1")->text(), TimeText::clockText(to));
        // The cells go up once, even when the server then declines to draw.
        QCOMPARE(pixels->uploads, 1);
        // A flush happens only when the server draws and the shown second changed; repeating the
        // same second copies nothing.
        QCOMPARE(pixels->flushes - flushes, serverDraws && from != to ? 1 : 0);
        if (serverDraws)
            QVERIFY(pixels->screen == w->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void tickerFiresOncePerSecondJustAfterTheBoundary_data()
    {
        QTest::addColumn<int>("msec");
        QTest::addColumn<int>("delay");
        // The delay is 1000 − msec + 20, aiming 20 ms past the next boundary: 0 gives 1020, 21
        // gives 999 and 990 gives 30.
        QTest::newRow("on the boundary") << 0 << 1020;
        QTest::newRow("just after a tick") << 21 << 999;
        QTest::newRow("late in the second") << 990 << 30;
    }
    void tickerFiresOncePerSecondJustAfterTheBoundary()
    {
        QFETCH(int, msec);
        QFETCH(int, delay);
        QCOMPARE(SecondTicker::delayToNextSecond(QTime(10, 0, 0, msec)), delay);
    }

    // The second the clock starts in counts: started 0.4 s into an alarm's
    // second, the alarm rings, without waiting for the next second.
    void theSecondItStartsInCounts()
    {
        saveSettings(*env->store, {"chkyntimer=0", "itimer=7:05:00"});
        env->clock.set(QDateTime(QDate(2026, 12, 9), QTime(7, 5, 0, 400)));
        load();
        // Only a few event passes are allowed, far short of a second, so the popup must come from
        // the starting second itself.
        for (int i = 0; i < 5 && !env->table->isLoaded<AlarmPopup>(); ++i)
            QCoreApplication::processEvents();
        QVERIFY(env->table->isLoaded<AlarmPopup>());
    }

    // Whatever a tick's receiver does, even wait in an event loop of its own,
    // the next seconds still come, also once the ticker is in step with the
    // seconds (the third tick waits: the first two set the timer).
    void theTickerRunsOnWhileATickWaits()
    {
        env->clock.run();
        // This ticker runs on its own over several real seconds, which is why the wait below
        // allows up to 20 s.
        SecondTicker ticker(env->clock);
        int ticks = 0;
        int whileWaiting = 0;
        bool waiting = false;
        QEventLoop wait;
        connect(&ticker, &SecondTicker::secondPassed, this, [&] {
            if (++ticks < 3)
                return;
            if (waiting) {
                if (++whileWaiting == 2)
                    wait.quit();
                return;
            }
            waiting = true;
            // A six-second safety exit in case ticks stop; normally two ticks arriving during the
            // nested loop end it first.
            QTimer::singleShot(6000, &wait, &QEventLoop::quit);
            wait.exec();
            waiting = false;
        });
        ticker.start();
        // Five ticks means the three before the wait plus the two counted inside it.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 20000);
        QCOMPARE(whileWaiting, 2);
    }

    void endCapsReactButTheLabelDoesNot()
    {
        ClockStrip *w = load();
        // A double-click on the label must leave the strip loaded; only the caps close it.
        QTest::mouseDClick(controlOf<TimeLabel>(w, "Label1"), Qt::LeftButton, {}, QPoint(10, 8));
        QVERIFY(env->table->isLoaded<ClockStrip>());

        QPoint menuAt;
        // Replaces the menu hook so the test records where the menu would open instead of opening
        // one.
        env->table->popupClockMenu = [&](QPoint p) { menuAt = p; };
        QTest::mouseRelease(controlOf<TimeLabel>(w, "Label1"), Qt::RightButton, {}, QPoint(10, 8));
        // A null point means no menu opened for the right-button release on the label.
        QCOMPARE(menuAt, QPoint());
        QTest::mouseRelease(w, Qt::RightButton, {}, rightCap());
        QCOMPARE(menuAt, w->mapToGlobal(rightCap()));

        QTest::mouseDClick(w, Qt::LeftButton, {}, leftCap());
        QVERIFY(!env->table->isLoaded<ClockStrip>());
    }

    void doubleClickCloseStopsTheTimersOnly()
    {
        ClockStrip *w = load();
        // Loads the alarm dialog first so the test can check that closing the strip leaves it
        // loaded but hidden.
        env->table->window<AlarmDialog>();
        QSignalSpy ticks(w, &ClockStrip::secondShown);
        QVERIFY(w->findChild<SecondTicker *>()->isActive());
        QTest::mouseDClick(w, Qt::LeftButton, {}, rightCap());
        QVERIFY(!env->table->isLoaded<ClockStrip>());
        QVERIFY(env->table->isLoaded<AlarmDialog>());
        QVERIFY(!env->table->loaded<AlarmDialog>()->isVisible());
    }

    void dragOnAnEndCapMovesTheWindow()
    {
        ClockStrip *w = load();
        QTest::mousePress(w, Qt::LeftButton, {}, leftCap());
        // Built by hand so the left button is reported as held during the move, which makes it a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(leftCap() + QPoint(30, 40)),
                         QPointF(w->mapToGlobal(leftCap() + QPoint(30, 40))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        const QPoint pointer = w->mapToGlobal(leftCap() + QPoint(30, 40));
        QApplication::sendEvent(w, &move);
        // The button comes up where the pointer is, on the moved window.
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(pointer));
        // The drag is handed to the window system as exactly one system move.
        QCOMPARE(env->windows.systemMoves, 1);
        // The strip ends up offset by the drag distance, (30, 40), from its load position.
        QCOMPARE(w->pos(), QPoint(638 + 30, 24 + 40));
    }

    void unloadSavesPositionInTwipsUnlessMinimised()
    {
        load()->unload();
        // Reopening the store reads the values back from storage rather than from the open copy.
        auto reread = env->reopenStore();
        // The load position is saved in twips at 15 per pixel: 638 × 15 = 9570, and 24 × 15 = 360.
        QCOMPARE(reread->get(QStringLiteral("Settings"), QStringLiteral("MainLeft")),
                 QStringLiteral("9570"));
        QCOMPARE(reread->get(QStringLiteral("Settings"), QStringLiteral("MainTop")),
                 QStringLiteral("360"));

        ClockStrip *w = load();
        w->move(10, 10);
        w->setWindowState(Qt::WindowMinimized);
        w->unload();
        // The minimised strip's move to (10, 10) is not saved, so the earlier 9570 remains.
        QCOMPARE(env->reopenStore()->get(QStringLiteral("Settings"), QStringLiteral("MainLeft")),
                 QStringLiteral("9570"));
    }

    // The alarm dialog is loaded lazily on the first activation, kept hidden, and a later
    // activation reuses the same instance.
    void activationLoadsTheAlarmDialogHiddenOnce()
    {
        ClockStrip *w = load();
        QVERIFY(!env->table->isLoaded<AlarmDialog>());
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        AlarmDialog *first = env->table->loaded<AlarmDialog>();
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QApplication::sendEvent(w, &activate);
        QCOMPARE(env->table->loaded<AlarmDialog>(), first);
    }
};

QTEST_MAIN(tst_ClockStrip)
#include "tst_clockstrip.moc"
