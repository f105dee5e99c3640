/*
 * Gives the start-up state its access to game data by passing each call on to shared objects,
 * GameData, MakerCommonData and WQ::GameData, or to the rewards code. It keeps no copy, so a value
 * set here is what a later read returns from the same object.
 */
#include "app/state_game_init_state.h"

#include <functional>

#include "framework/panels/panel_controller.h"
#include "rewards/reward_flows.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/wq_game_data.h"

void StateGameInitState::AddOpenGameCount() {
    GameData& data = GameData::Instance();
    // Each call adds one, so a second call in the same launch counts twice. HomeProperties reports
    // this count, so the order of the two calls decides whether the current launch is included.
    data.TotalOpenGameCount(data.TotalOpenGameCount() + 1);
}

bool StateGameInitState::SoundState() { return GameData::Instance().SoundState(); }

void StateGameInitState::InitCatalogue() { MakerCommonData::Instance().Init(); }

void StateGameInitState::SetIsChina(bool isChina) { MakerCommonData::Instance().IsChina = isChina; }

int StateGameInitState::ExitGameID() { return MakerCommonData::Instance().ExitGameID; }

void StateGameInitState::SetExitGameID(int id) { MakerCommonData::Instance().ExitGameID = id; }

void StateGameInitState::SetDressItem(int id) { GameData::Instance().SetDressItem(id); }

void StateGameInitState::ShowRewardQueue(const std::vector<int>& ids) { rewards::OpenRatingReward(ids); }

engine::sdk::Properties StateGameInitState::HomeProperties() {
    using engine::sdk::MakeValue;
    GameData& data = GameData::Instance();
    // A different object from the GameData above, despite the shared name; the two ad counters
    // come from here.
    WQ::GameData& ads = WQ::GameData::Instance();
    engine::sdk::Properties properties = {
        {"signinday", MakeValue(data.SigninDay())},
        {"intsertadsnum", MakeValue(ads.IntsertAdsNum())},
        {"stimulateadsnum", MakeValue(ads.StimulateAdsNum())},
        {"unlocklooseitems", MakeValue(static_cast<int>(data.GetAdsUnlcokItem().size()))},
        {"spendgold_item", MakeValue(data.SpendGold_Item())},
        {"opencapsuleproperty", MakeValue(data.OpenCapsuleProperty())},
        {"totalopencount", MakeValue(data.TotalOpenGameCount())},
        {"totalclover", MakeValue(data.TotalUsedCloverCount())},
        {"dailytaskextra", MakeValue(data.DailytaskCount())},
    };
    // Left out, not sent as an empty value, while IsFirstPlayReward is true. The list thus has
    // nine entries or ten, with this one last.
    if (!data.IsFirstPlayReward()) properties.emplace_back("firstrewardid", MakeValue(data.FirstRewardID()));
    return properties;
}
