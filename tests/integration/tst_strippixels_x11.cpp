// The strip's seconds drawn by the X server, against the same seconds
// painted through Qt: the window's pixels, read back from the X server, are
// the same, also after an expose makes Qt show its backing store. Run once
// as it is and once with QT_SCALE_FACTOR=2 (see CMakeLists.txt).

#include "clock/clockstrip.h"
#include "controlof.h"
#include "testenvironment.h"
#include "time/secondticker.h"
#include "time/timetext.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t nativeWindow(QWidget *w)
{
    return xcb_window_t(w->windowHandle()->winId());
}

// The window's pixels as the X server has them (a 24-bit true colour
// visual, 32 bits a pixel: Xvfb's), through Qt's own connection, so every
// request Qt or the strip sent before is done.
QImage serverPixels(QWidget *w)
{
    const QSize size = w->size() * w->devicePixelRatioF();
    xcb_connection_t *c = connection();
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, nativeWindow(w), 0, 0,
                                          uint16_t(size.width()), uint16_t(size.height()), ~0u),
                            nullptr);
    if (!reply)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    const int length = xcb_get_image_data_length(reply);
    if (reply->depth == 24 && length == size.width() * size.height() * 4) {
        const uint8_t *data = xcb_get_image_data(reply);
        for (int y = 0; y < size.height(); ++y)
            memcpy(image.scanLine(y), data + y * size.width() * 4, size_t(size.width()) * 4);
    } else {
        image = QImage();
    }
    free(reply);
    return image;
}

// The real X server's pixels, counting the copies the strip asks for.
class CountedPixels final : public IWindowPixels {
public:
    explicit CountedPixels(std::unique_ptr<IWindowPixels> real) : m_real(std::move(real)) {}
    bool upload(QWidget *window, const QImage &picture) override
    {
        ++uploads;
        return m_real->upload(window, picture);
    }
    void copy(const Copy *copies, int count) override
    {
        copied += count;
        m_real->copy(copies, count);
    }
    void release() override { m_real->release(); }

    int uploads = 0;
    int copied = 0;

private:
    std::unique_ptr<IWindowPixels> m_real;
};

// Counts the events of one type an object receives.
class EventCount : public QObject {
public:
    EventCount(QObject *o, QEvent::Type type) : m_type(type) { o->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

} // namespace

class tst_StripPixelsX11 : public QObject {
    Q_OBJECT

private:
    static void tick(ClockStrip *w, TestEnvironment &env, QTime time)
    {
        env.clock.set(QDateTime(QDate(2026, 12, 9), time.addMSecs(20)));
        emit w->findChild<SecondTicker *>()->secondPassed(env.clock.now());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "needs an X display: run it with tests/support/harness-run.sh");
    }

    void sameAsQtPainting_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::newRow("a second") << QTime(12, 34, 56) << QTime(12, 34, 57);
        QTest::newRow("a minute") << QTime(12, 34, 59) << QTime(12, 35, 0);
        QTest::newRow("09:59:59 to 10:00:00") << QTime(9, 59, 59) << QTime(10, 0, 0);
        QTest::newRow("19:59:59 to 20:00:00") << QTime(19, 59, 59) << QTime(20, 0, 0);
        QTest::newRow("23:59:59 to 00:00:00") << QTime(23, 59, 59) << QTime(0, 0, 0);
        QTest::newRow("00:00:00 to 00:00:01") << QTime(0, 0, 0) << QTime(0, 0, 1);
        QTest::newRow("the clock set") << QTime(7, 5, 9) << QTime(18, 46, 32);
        QTest::newRow("every digit") << QTime(1, 23, 45) << QTime(16, 47, 28);
        QTest::newRow("the same second again") << QTime(11, 11, 11) << QTime(11, 11, 11);
    }
    void sameAsQtPainting()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        const QString text = TimeText::clockText(to);

        TestEnvironment env;
        // Started at a time whose digits all differ from the rows', so that
        // Qt's backing store, left as the start painted it, shows otherwise.
        env.clock.set(QDateTime(QDate(2026, 12, 9), QTime(3, 8, 2)));
        ClockStrip *w = env.table->window<ClockStrip>();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(w->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        auto *label = controlOf<TimeLabel>(w, "Label1");
        auto counted = std::make_unique<CountedPixels>(windowPixelsForPlatform());
        CountedPixels *pixels = counted.get();
        w->useWindowPixels(std::move(counted));
        QTest::qWait(50); // the label's repaint for the switch

        // Drawn by the X server.
        tick(w, env, from);
        const int before = pixels->copied;
        tick(w, env, to);
        QCOMPARE(pixels->uploads, 1);
        // Copies for a changed second, none for the same one.
        QCOMPARE(pixels->copied > before, from != to);
        QCOMPARE(label->text(), text);
        const QImage server = serverPixels(w);
        QVERIFY(!server.isNull());

        // An expose: Qt puts its backing store back on the window, all
        // within the delivery of the event.
        EventCount exposes(w->windowHandle(), QEvent::Expose);
        xcb_clear_area(connection(), 1, nativeWindow(w), 0, 0, 0, 0);
        xcb_flush(connection());
        QTRY_VERIFY(exposes.count > 0);
        const QImage exposed = serverPixels(w);

        // Painted through Qt, as without the X server's copies.
        w->useWindowPixels(nullptr);
        tick(w, env, from);
        tick(w, env, to);
        QCoreApplication::processEvents();
        QCOMPARE(label->text(), text);
        const QImage qt = serverPixels(w);

        if (server != qt || exposed != qt) {
            const QString dir = QDir::tempPath();
            server.save(dir + QStringLiteral("/strip-server.png"));
            exposed.save(dir + QStringLiteral("/strip-exposed.png"));
            qt.save(dir + QStringLiteral("/strip-qt.png"));
        }
        QVERIFY2(server == qt, "the X server's copies differ from Qt's painting");
        QVERIFY2(exposed == qt, "after an expose the window differs from Qt's painting");
    }
};

QTEST_MAIN(tst_StripPixelsX11)
#include "tst_strippixels_x11.moc"
