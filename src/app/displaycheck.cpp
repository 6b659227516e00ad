/*
 * Picks the window system before QApplication exists, points QT_QPA_PLATFORM at it, and checks
 * that an X display answers. prepareDisplay gathers the environment into a DisplayOffer, and
 * chooseDisplayPath ranks it by fixed priority. Wayland globals are queried only when layer shell
 * is built in and the user set no platform. Paths that end on X11, or on a user choice starting
 * with xcb, fall through to a trial xcb connection; Wayland paths return unchecked.
 */
#include "app/displaycheck.h"

#include "language/language.h"
#include "platform/waylandglobals.h"

#include <QByteArray>

#include <xcb/xcb.h>

namespace {

// KWin's own globals. Other compositors (sway among them) offer KDE's
// server-side decoration protocol too, so that one does not tell.
bool isKWin(const QStringList &globals)
{
    // Any global with a KDE prefix marks KWin, except the server-decoration one. A list holding
    // only org_kde_kwin_server_decoration_manager gives false; adding org_kde_plasma_shell gives
    // true.
    for (const QString &global : globals) {
        if ((global.startsWith(QLatin1String("org_kde_")) ||
             global.startsWith(QLatin1String("kde_"))) &&
            !global.startsWith(QLatin1String("org_kde_kwin_server_decoration")))
            return true;
    }
    return false;
}

#ifdef ZIRVEL_HAVE_LAYER_SHELL
constexpr bool LayerShellBuilt = true;
#else
constexpr bool LayerShellBuilt = false;
#endif

} // namespace

DisplayPath chooseDisplayPath(const DisplayOffer &offer, bool layerShellBuilt)
{
    // Any non-empty QT_QPA_PLATFORM wins, even a value Qt does not know.
    if (!offer.userPlatform.isEmpty())
        return DisplayPath::UserChoice;
    if (offer.wayland && layerShellBuilt &&
        offer.waylandGlobals.contains(QLatin1String("zwlr_layer_shell_v1")) &&
        !isKWin(offer.waylandGlobals))
        return DisplayPath::LayerShell;
    // With both DISPLAY and WAYLAND_DISPLAY set and no layer shell, the result is X11, meaning
    // XWayland.
    if (offer.wayland && !offer.x11)
        return DisplayPath::Wayland;
    return DisplayPath::X11;
}

DisplayPreparation prepareDisplay()
{
    DisplayOffer offer;
    offer.userPlatform = qgetenv("QT_QPA_PLATFORM");
    offer.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    offer.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (offer.wayland && LayerShellBuilt && offer.userPlatform.isEmpty())
        offer.waylandGlobals = waylandGlobals();
    DisplayPreparation result{chooseDisplayPath(offer, LayerShellBuilt), {}};

    switch (result.path) {
    case DisplayPath::UserChoice:
        // The user's own choice; Qt reports its own errors. With Wayland
        // chosen, layer surfaces are still used where they help.
        if (offer.userPlatform.startsWith("wayland") && LayerShellBuilt &&
            chooseDisplayPath({{}, false, true, waylandGlobals()}, true) == DisplayPath::LayerShell)
            result.path = DisplayPath::LayerShell;
        // Only an xcb choice gets the connection check below.
        if (!offer.userPlatform.startsWith("xcb"))
            return result;
        break;
    case DisplayPath::LayerShell:
        qputenv("QT_QPA_PLATFORM", "wayland");
        return result;
    case DisplayPath::Wayland:
        return result;
    case DisplayPath::X11:
        // With Wayland also present, xcb is forced so Qt does not pick Wayland on its own.
        if (offer.wayland)
            qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    }

    if (!offer.x11) {
        result.problem =
            Language::translate("DisplayCheck", "没有可以显示时钟的显示器（DISPLAY 没有设置）");
        return result;
    }
    // xcb_connect with a null name reads DISPLAY. It returns a connection object even on error, so
    // it is disconnected either way.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    if (!ok)
        result.problem = Language::translate("DisplayCheck", "无法连接到显示 %1")
                             .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
    return result;
}
