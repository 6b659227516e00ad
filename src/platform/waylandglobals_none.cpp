/*
 * Builds without Wayland support report no compositor globals.
 */
#include "platform/waylandglobals.h"

QStringList waylandGlobals()
{
    return {};
}
