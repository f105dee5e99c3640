/*
 * Passes the engine's folders and value store on to StateServices when constructed, and clears
 * them when destroyed.
 */
#include "state/state_platform.h"

#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "state/state_services.h"

StatePlatform::StatePlatform(const StateEngine& engine) {
    StateServices::SetPersistentDataPath(engine.persistentData);
    StateServices::SetStreamingAssetsPath(engine.packagedData);
    StateServices::SetValueStore(engine.values);
    // GameData's instance is fetched when the callback runs, not held from here.
    WQ::CommonData::SetGameDataInit([] { GameData::Instance().Init(); });
}

StatePlatform::~StatePlatform() {
    WQ::CommonData::SetGameDataInit({});
    StateServices::Reset();
}
