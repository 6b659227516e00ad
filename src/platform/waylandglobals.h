#pragma once

#include <QStringList>

/// The interfaces the Wayland compositor of WAYLAND_DISPLAY offers, read with
/// one round trip before Qt connects. Empty without a compositor, and in
/// builds without layer-shell support, which have no use for them.
QStringList waylandGlobals();
