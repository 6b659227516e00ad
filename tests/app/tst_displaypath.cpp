/*
 * Tests which way the clock shows itself. Each row describes a session: the platform the user
 * forced, whether X11 and Wayland are reachable, and the globals the compositor advertises. It
 * also says whether the build has layer-shell, and names the DisplayPath expected. The data
 * function builds global lists for several compositor families, and the test passes the first four
 * columns to chooseDisplayPath as one brace list.
 */
#include "app/displaycheck.h"

#include <QTest>

// Registers DisplayPath as a metatype, so that addColumn<DisplayPath> and QFETCH can carry it.
Q_DECLARE_METATYPE(DisplayPath)

// Which way the clock shows itself, from what the session offers.
class DisplayPathTest : public QObject {
    Q_OBJECT
private slots:
    void choosesThePath_data();
    void choosesThePath();
};

void DisplayPathTest::choosesThePath_data()
{
    QTest::addColumn<QByteArray>("userPlatform");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QStringList>("globals");
    QTest::addColumn<bool>("layerShellBuilt");
    QTest::addColumn<DisplayPath>("expected");

    // The globals every listed compositor offers; each family adds its own on top, and those
    // extras are what tell the families apart.
    const QStringList base{"wl_compositor", "wl_shm", "xdg_wm_base", "wl_seat"};
    // sway offers KDE's decoration protocol as well.
    const QStringList wlroots =
        base + QStringList{"zwlr_layer_shell_v1", "zwlr_screencopy_manager_v1",
                           "org_kde_kwin_server_decoration_manager"};
    const QStringList kwin = base + QStringList{"zwlr_layer_shell_v1", "org_kde_kwin_blur_manager",
                                                "org_kde_plasma_shell"};
    const QStringList kwinWithoutPlasma =
        base + QStringList{"zwlr_layer_shell_v1", "org_kde_kwin_server_decoration_manager",
                           "kde_output_device_v2"};
    const QStringList mutter = base + QStringList{"gtk_shell1", "xdg_activation_v1"};

    using P = DisplayPath;
    QTest::newRow("X11 desktop") << QByteArray() << true << false << QStringList() << true
                                 << P::X11;
    // With layer-shell offered and built in, the wlroots rows expect LayerShell whether or not
    // XWayland is there; without it in the build they fall back to X11, or to Wayland when X11 is
    // absent.
    QTest::newRow("wlroots, layer-shell build")
        << QByteArray() << true << true << wlroots << true << P::LayerShell;
    QTest::newRow("wlroots, no XWayland")
        << QByteArray() << false << true << wlroots << true << P::LayerShell;
    QTest::newRow("wlroots, build without it")
        << QByteArray() << true << true << wlroots << false << P::X11;
    QTest::newRow("wlroots, build without it, no XWayland")
        << QByteArray() << false << true << wlroots << false << P::Wayland;
    // KWin offers layer-shell too, yet the rows expect X11 while XWayland exists, whether KWin
    // shows its plasma shell or only its own kde globals.
    QTest::newRow("KWin keeps XWayland") << QByteArray() << true << true << kwin << true << P::X11;
    QTest::newRow("KWin known by its own globals")
        << QByteArray() << true << true << kwinWithoutPlasma << true << P::X11;
    QTest::newRow("mutter keeps XWayland")
        << QByteArray() << true << true << mutter << true << P::X11;
    QTest::newRow("mutter without XWayland")
        << QByteArray() << false << true << mutter << true << P::Wayland;
    // An empty global list, meaning the compositor did not answer, expects X11, as does the row
    // with no display at all.
    QTest::newRow("compositor did not answer")
        << QByteArray() << true << true << QStringList() << true << P::X11;
    // A forced platform wins over anything the session offers.
    QTest::newRow("user chose xcb")
        << QByteArray("xcb") << true << true << wlroots << true << P::UserChoice;
    QTest::newRow("user chose wayland")
        << QByteArray("wayland") << true << true << mutter << true << P::UserChoice;
    QTest::newRow("no display at all")
        << QByteArray() << false << false << QStringList() << true << P::X11;
}

void DisplayPathTest::choosesThePath()
{
    QFETCH(QByteArray, userPlatform);
    QFETCH(bool, x11);
    QFETCH(bool, wayland);
    QFETCH(QStringList, globals);
    QFETCH(bool, layerShellBuilt);
    QFETCH(DisplayPath, expected);
    // The brace list must follow the field order of the first parameter: platform, x11, wayland,
    // globals.
    QCOMPARE(chooseDisplayPath({userPlatform, x11, wayland, globals}, layerShellBuilt), expected);
}

QTEST_GUILESS_MAIN(DisplayPathTest)
#include "tst_displaypath.moc"
