#include "shell/shell_install.h"

#include "framework/launch/framework_install.h"
#include "shell/data_repair.h"
#include "shell/repair_ask_panel.h"
#include "shell/start_panel.h"

engine::Registrations InstallShell(const WQ::GameContext& context) {
    engine::Registrations registrations("shell");
    WQ::RegisterPanel<StartPanel>(registrations);
    WQ::RegisterPanel<RepairAskPanel>(registrations);
    DataRepair::SetTargets({context.NeedFolder(context.dataDir, "data folder"),
                            &WQ::GameContext::Need(context.values, "value store"),
                            &WQ::GameContext::Need(context.preferences, "preferences")});
    registrations.Add([] { DataRepair::SetTargets({}); });
    return registrations;
}
