/*
 * Wires every fake into a Services bundle and lets the caller change the settings path. It then
 * builds the store, the window table with ClockStrip as main window, and the scheduler, in that
 * order, because each is built on the one before.
 */
#include "testenvironment.h"

#include "clock/clockstrip.h"

TestEnvironment::TestEnvironment(const std::function<void(QString &)> &prepareSettings)
{
    services.clock = &clock;
    services.messages = &messages;
    services.windows = &windows;
    services.sound = &sound;
    services.power = &power;
    services.tray = &tray;
    services.cdDrive = &cdDrive;
    services.program = &program;
    services.registry = &registry;
    services.launcher = &launcher;
    services.notifier = &notifier;
    services.sleepWatch = &sleepWatch;
    // Runs before the store exists, so a changed path or a file put in place is what the store
    // opens.
    if (prepareSettings)
        prepareSettings(settingsFile);
    store = std::make_unique<SettingsStore>(settingsPath());
    table = std::make_unique<WindowTable>(services, *store);
    table->setMainWindow<ClockStrip>();
    scheduler = std::make_unique<Scheduler>(*table);
}

TestEnvironment::~TestEnvironment()
{
    // The scheduler was built on the table, so it goes first. Both go while the store and the
    // fakes they point to still exist.
    scheduler.reset();
    table.reset();
}

std::unique_ptr<SettingsStore> TestEnvironment::reopenStore() const
{
    return std::make_unique<SettingsStore>(settingsPath());
}
