/*
 * Describes the game state as one layer: StateLayer names the services it needs and points at
 * Install, which wires the state to a given GameContext. Install gathers its undo steps in one
 * Registrations object and hands that to the caller, whose hold on it sets how long the state
 * stays connected. ConnectRig adds the rig's part to the same object.
 */
#include "state/state_install.h"

#include "engine/assets/sprite_library.h"
#include "framework/assets/loader_manager.h"
#include "framework/launch/framework_install.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/prefs_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_manager.h"
#include "state/state_platform.h"
#include "state/wq_game_data.h"
#include "state/wq_local_data_manager.h"

namespace {

void ConnectRig(const WQ::GameContext& context, engine::Registrations& registrations) {
    RigServices::SetRoutines(context.routines);
    // The flag is copied into the lambda, since context is only a reference that the stored switch
    // may outlive.
    RigServices::SetDebugSwitch([debug = context.isDebug] { return debug; });
    registrations.Add([] { RigServices::Reset(); });
    // The skeleton cache lives for one game.
    WQ::DropWith<SpineManager>(registrations);
    WQ::DropWith<LocalDataManager>(registrations);
}

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("state");
    StateEngine state;
    state.persistentData = context.dataDir;
    state.packagedData = context.packaged;
    state.values = context.values;
    // The registrations own this object, so its destructor unregisters the services on undo and
    // not when Install returns.
    registrations.Own(std::make_unique<StatePlatform>(state));

    WQ::DropWith<WQ::PrefsData>(registrations);
    WQ::DropWith<WQ::GameData>(registrations);
    WQ::DropWith<GameData>(registrations);
    // Install sets no such hook itself; on undo this clears one set elsewhere.
    registrations.Add([] { GameData::SetGoldSpentHook({}); });
    WQ::DropWith<WQ::LocalDataManager>(registrations);
    WQ::DropWith<PartnerData>(registrations);
    WQ::DropWith<GachaData>(registrations);
    WQ::DropWith<MakerCommonData>(registrations);
    // Dress icons come from the installed asset loader's groups, looked up when asked.
    MakerCommonData::SetGroupSpriteLookup([](std::string_view group, std::string_view name) -> engine::SpritePtr {
        const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
        // With no loader installed the answer is a null sprite.
        return loader ? loader->GetGroupAssetsFromAB(std::string(group), std::string(name)) : nullptr;
    });
    registrations.Add([] { MakerCommonData::SetGroupSpriteLookup({}); });
    ConnectRig(context, registrations);
    return registrations;
}

} // namespace

const WQ::GameLayer& StateLayer() {
    using WQ::Service;
    // Built on the first call and kept, so the returned reference stays valid.
    static const WQ::GameLayer layer{
        "state", {Service::DataFolder, Service::PackagedFolder, Service::ValueStore, Service::Routines}, &Install};
    return layer;
}
