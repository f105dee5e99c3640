/*
 * Makes the title screen and the repair dialog known to the panel system and hands the context's
 * folder and stores to the data wipe.
 */
#include "shell/shell_install.h"

#include "framework/launch/framework_install.h"
#include "shell/data_repair.h"
#include "shell/repair_ask_panel.h"
#include "shell/start_panel.h"

namespace {

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("shell");
    WQ::RegisterPanel<StartPanel>(registrations);
    WQ::RegisterPanel<RepairAskPanel>(registrations);
    DataRepair::SetTargets({context.dataDir, context.values, context.preferences});
    // Empty targets make WipeAll return early instead of using stores it does not own.
    registrations.Add([] { DataRepair::SetTargets({}); });
    return registrations;
}

} // namespace

const WQ::GameLayer& ShellLayer() {
    using WQ::Service;
    static const WQ::GameLayer layer{"shell", {Service::DataFolder, Service::ValueStore, Service::Preferences}, &Install};
    return layer;
}
