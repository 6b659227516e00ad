#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// What the session offers the clock to show itself on.
struct DisplayOffer {
    QByteArray userPlatform; ///< QT_QPA_PLATFORM as the user set it
    bool x11 = false;        ///< DISPLAY is set (an X server or XWayland)
    bool wayland = false;    ///< WAYLAND_DISPLAY is set
    /// The interfaces the Wayland compositor offers; read only by builds that
    /// can use layer surfaces.
    QStringList waylandGlobals;
};

/// How the clock shows its windows.
enum class DisplayPath {
    UserChoice, ///< the platform the user set, whatever it is
    X11,        ///< an X server, or XWayland on a Wayland session
    LayerShell, ///< native Wayland, the strip and pop-ups on layer surfaces
    Wayland,    ///< native Wayland without layer surfaces (no XWayland)
};

/// The choice: the user's own platform first; then layer surfaces where the
/// build has them and the compositor offers them but does not place X11
/// windows as asked (the wlroots family; KWin, which offers them too, places
/// X11 windows well and keeps XWayland); then XWayland, which GNOME's and
/// Plasma's compositors place and keep above as asked; then plain Wayland.
DisplayPath chooseDisplayPath(const DisplayOffer &offer, bool layerShellBuilt);

/// Chooses the window system before QApplication exists and checks that a
/// display can be reached, so a missing display ends the program with one
/// clear line instead of an abort.
struct DisplayPreparation {
    DisplayPath path = DisplayPath::X11;
    QString problem; ///< empty when all is well, else the reason
};
DisplayPreparation prepareDisplay();
