#include "app/displaycheck.h"

#include "language/language.h"

#include <QByteArray>

#include <xcb/xcb.h>

QString prepareDisplay()
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform.isEmpty() && wayland && !display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        platform = "xcb";
    }
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {}; // the user's own choice; Qt reports its own errors
    if (platform.isEmpty() && wayland)
        return {};

    if (display.isEmpty())
        return Language::translate("DisplayCheck", "没有可以显示时钟的显示器（DISPLAY 没有设置）");
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    if (!ok)
        return Language::translate("DisplayCheck", "无法连接到显示 %1")
            .arg(QString::fromLocal8Bit(display));
    return {};
}
