/*
 * Picks a program that opens the desktop's date and time settings. Tools named for the current
 * desktops come first, in the order the launcher lists those desktops. Every other tool not bound
 * to its own desktop follows. The first tool whose program the launcher can resolve becomes the
 * Command. OpenDateTimeSettings starts it detached and shows one error message if no tool is found
 * or the start fails.
 */
#include "options/datetimesettings.h"

#include "language/language.h"
#include "platform/messageboxes.h"
#include "platform/processlauncher.h"

#include <QList>

namespace DateTimeSettings {

namespace {

struct Tool {
    QStringList desktops; ///< XDG_CURRENT_DESKTOP names it belongs to
    QString program;
    QStringList arguments;
    // When set, the tool is left out of the fallback pass and its desktop names are matched with
    // case.
    bool onlyOnItsDesktop = false;
};

const QList<Tool> &tools()
{
    // Within one desktop and in the fallback pass, list order is the preference. For KDE that
    // means kcmshell6, then kcmshell5, then systemsettings.
    static const QList<Tool> list = {
        // Exits at once unless XDG_CURRENT_DESKTOP names GNOME or Unity.
        {{QStringLiteral("GNOME"), QStringLiteral("Unity")},
         QStringLiteral("gnome-control-center"),
         {QStringLiteral("datetime")},
         true},
        {{QStringLiteral("KDE")}, QStringLiteral("kcmshell6"), {QStringLiteral("kcm_clock")}},
        {{QStringLiteral("KDE")}, QStringLiteral("kcmshell5"), {QStringLiteral("kcm_clock")}},
        {{QStringLiteral("KDE")}, QStringLiteral("systemsettings"), {QStringLiteral("kcm_clock")}},
        {{QStringLiteral("XFCE")}, QStringLiteral("time-admin"), {}},
        {{QStringLiteral("MATE")}, QStringLiteral("mate-time-admin"), {}},
        {{QStringLiteral("X-Cinnamon")},
         QStringLiteral("cinnamon-settings"),
         {QStringLiteral("calendar")}},
        {{QStringLiteral("LXQt")}, QStringLiteral("lxqt-admin-time"), {}},
    };
    return list;
}

bool belongsTo(const Tool &tool, const QString &desktop)
{
    // gnome-control-center compares with case; the others do not care.
    const Qt::CaseSensitivity cs = tool.onlyOnItsDesktop ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return tool.desktops.contains(desktop, cs);
}

} // namespace

std::optional<Command> find(const IProcessLauncher &launcher)
{
    const QStringList desktops = launcher.currentDesktops();
    // Pointers into the static list, so contains compares identity. A tool named by two desktops,
    // such as GNOME and Unity, enters only once.
    QList<const Tool *> order;
    for (const QString &desktop : desktops) {
        for (const Tool &tool : tools()) {
            if (belongsTo(tool, desktop) && !order.contains(&tool))
                order.append(&tool);
        }
    }
    // For desktop "XFCE", time-admin comes first, then the KDE tools, mate-time-admin,
    // cinnamon-settings and lxqt-admin-time. gnome-control-center is never tried there.
    for (const Tool &tool : tools()) {
        if (!tool.onlyOnItsDesktop && !order.contains(&tool))
            order.append(&tool);
    }

    for (const Tool *tool : std::as_const(order)) {
        const QString path = launcher.findExecutable(tool->program);
        // An empty path means the program was not found. The Command carries the resolved path,
        // not the bare name.
        if (!path.isEmpty())
            return Command{path, tool->arguments};
    }
    return std::nullopt;
}

} // namespace DateTimeSettings

void OpenDateTimeSettings(IProcessLauncher &launcher, IMessageBoxes &messages)
{
    const std::optional<DateTimeSettings::Command> tool = DateTimeSettings::find(launcher);
    // startDetached runs only when a tool was found, thanks to the short circuit. Both failures
    // show the same message.
    if (!tool || !launcher.startDetached(tool->program, tool->arguments))
        messages.show(Language::translate("DateTimeSettings", "打开错误，请重试！"));
}
