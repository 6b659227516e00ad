/*
 * Connects to the Wayland display named by the environment, gathers the interface name of every
 * global the registry announces, then disconnects. An empty list means no connection could be
 * made.
 */
#include "platform/waylandglobals.h"

#include <wayland-client.h>

namespace {

void announced(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    static_cast<QStringList *>(data)->append(QString::fromUtf8(interface));
}

// Globals withdrawn during the single round trip are ignored, so the list keeps every name
// announced.
void removed(void *, wl_registry *, uint32_t) {}

const wl_registry_listener Listener = {&announced, &removed};

} // namespace

QStringList waylandGlobals()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return {};
    QStringList globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &Listener, &globals);
    // This blocks until the server has handled the registry request, so every initial announcement
    // has reached `announced` before the list is returned.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return globals;
}
