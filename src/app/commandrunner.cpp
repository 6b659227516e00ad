/*
 * Carries out one command-line command inside the running program. It parses the arguments, acts
 * on the window table and the settings, and returns a Reply. While the command runs, message box
 * texts are collected instead of shown and are put in front of the reply's error text.
 */
#include "app/commandrunner.h"

#include "app/commandstore.h"
#include "clock/clockstrip.h"
#include "language/language.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "settings/settingsstore.h"
#include "shutdown/shutdownwarning.h"
#include "tray/exitsequence.h"
#include "tray/traycontroller.h"
#include "ui/windowtable.h"

#include <QTimer>

namespace {

using CommandLine::Command;
using CommandLine::Reply;
using Kind = Command::Kind;

/// Stands in for the message boxes while a command runs: keeps the texts.
class TerminalMessages final : public IMessageBoxes {
public:
    void show(const QString &text, const QString &) override { texts << text; }
    QStringList texts;
};

} // namespace

// The message boxes are swapped for a collector and held problems are switched on; both are
// restored in the reverse order. For example, a collected text "A\rB" becomes the line
// "zirvel：A；B" ahead of any error text the command produced itself.
Reply CommandRunner::run(const QStringList &arguments)
{
    TerminalMessages terminal;
    IMessageBoxes *boxes = m_table.services().messages;
    m_table.services().messages = &terminal;
    m_table.store().holdProblems(true);
    Reply reply = carryOut(CommandLine::parse(arguments));
    m_table.store().holdProblems(false);
    m_table.services().messages = boxes;
    QString shown;
    for (const QString &text : std::as_const(terminal.texts)) {
        shown += Language::translate("CommandRunner", "zirvel：") +
                 text.split(QLatin1Char('\r')).join(Language::translate("CommandRunner", "；")) +
                 QLatin1Char('\n');
    }
    reply.err.prepend(shown);
    return reply;
}

Reply CommandRunner::carryOut(const Command &command)
{
    SettingsStore &store = m_table.store();
    // The clock is read once, so status and apply see the same instant.
    const QDateTime now = m_table.services().clock->now();
    switch (command.kind) {
    case Kind::Error:
        return Reply::failure(CommandLine::Usage, command.error);
    case Kind::Help:
        return Reply{CommandLine::Success, CommandLine::helpText(), {}};
    case Kind::Version:
        return Reply{CommandLine::Success, CommandLine::versionText(), {}};
    case Kind::Start:
        m_table.show<ClockStrip>();
        return {};
    case Kind::Show:
        // As the icon menu's "转换到主窗口" when there is one, so its items
        // know the clock is back.
        if (TrayController *tray = m_table.loaded<TrayController>();
            tray && tray->switchBackToClock())
            return {};
        m_table.show<ClockStrip>();
        return {};
    case Kind::Hide: {
        // Only with an icon to bring it back from, as the menu item.
        TrayController *tray = m_table.window<TrayController>();
        if (!tray || !tray->hideToTray())
            return Reply::failure(
                CommandLine::Failure,
                Language::translate("CommandRunner",
                                    "zirvel：无法隐藏到任务栏：没有通知区域可放图标"));
        return {};
    }
    case Kind::Quit:
        // After the reply has gone out.
        QTimer::singleShot(0, &m_table,
                           [table = &m_table] { exitProgram(*table, ExitKind::Long); });
        return {};
    case Kind::Status:
        return Reply{CommandLine::Success, CommandStore::status(store, true, now), {}};
    case Kind::Cancel: {
        // The settings change first; only then is a loaded warning unloaded.
        Reply reply = CommandStore::apply(command, m_table.features(), now);
        // A warning already counting down goes away without shutting down.
        if (auto *warning = m_table.loaded<ShutdownWarning>())
            m_table.unload(warning);
        return reply;
    }
    default:
        return CommandStore::apply(command, m_table.features(), now);
    }
}
