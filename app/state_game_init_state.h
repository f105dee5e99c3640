#pragma once
// GameInitState over the real game state: GameData for the counters, the sound switch and owned
// items, MakerCommonData for the catalogue and the rating-reward marker.
#include "app/game_init.h"

class StateGameInitState final : public GameInitState {
public:
    void AddOpenGameCount() override;
    bool SoundState() override;
    void InitCatalogue() override;
    void SetIsChina(bool isChina) override;
    int ExitGameID() override;
    void SetExitGameID(int id) override;
    void SetDressItem(int id) override;
    // Opens "QueueRewardPanel" with [the granted ids, a callback that does nothing]; until that
    // panel is registered the controller logs it once and nothing opens.
    void ShowRewardQueue(const std::vector<int>& ids) override;
    engine::sdk::Properties HomeProperties() override;
};
