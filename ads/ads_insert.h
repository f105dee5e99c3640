#pragma once
// The ad context every ad caller sets before it asks the provider (where a rewarded ad or an
// interstitial comes from, which screen sent the player to earn gold), the two interstitial
// entries (direct, and paced for the dress-up and scene editors), the editors' interval routine
// with its recover listeners, and the home routine, whose interstitial is switched off.
//
// The routines run on the launcher's routine host, one second of game time per tick. Starting a
// routine again ends the one already counting, so a quick restart never counts twice.
// Main thread only.
#include <functional>
#include <string>

#include "ads/ad_enums.h"
#include "engine/core/lifetime.h"
#include "engine/core/routines.h"
#include "framework/base/single_ton.h"

class AdsInsert : public SingleTon<AdsInsert> {
public:
    RewardLocation _RewardLocation = RewardLocation::dressplay;
    InsertLocation _InsertLocation = InsertLocation::home;
    AdCoinTransForm _AdCoinTransForm = AdCoinTransForm::None;

    int dressOrDiyInsertTimer = 60;
    int dressOrDiyCurrentInsertTimer = 0;
    bool dressOrDiyCanInsert = false;
    bool DressorDiyTrue = true;
    bool adsOver = false;

    int homeInsertTimer = 60;
    int homeCurrentInsertTimer = 0;
    bool homeCanInsert = false;
    bool homeTrue = true;

    // Rare capsule results of gold-paid draws (preference "GaChaRare", read and written each time).
    int Rare() const;
    void Rare(int value);

    // Allows an interstitial at once (CommonData.canPlayInsert) and asks the provider.
    void PlayDirectInsert(std::function<void()> callBack, const std::string& insertID);
    // PlayDirectInsert only when the remote compliance flag is set and the editors' interval ran out.
    void DressOrDiyPlayIntervlInsert(std::function<void()> callBack, const std::string& insertID);
    // The home screen's requests end here.
    void HomePlayInsert(std::function<void()> callBack, const std::string& insertID);

    // The editors' interval routine; ends at its next tick after StopDressorDiySwtichAdInsert.
    void DressorDiySwtichAdInsert();
    void StopDressorDiySwtichAdInsert();
    // Listener of AdInsertEventType::DressOrDiyPanelInsert: the interval starts again.
    void DressOrDiyInsertRecover();
    // Listener of AdInsertEventType::DressOrDiyPanelRewrad: the interval starts again, re-read and kept.
    void DressOrDiyInsert_PlayRewardRecover();

    void HomeSwitchAdInsert();
    void StopHomeSwitchAdInsertCoroutine();
    // Listener of AdInsertEventType::HomeInsert.
    void HomeInsertRecover();

    // Ends the routine ticks with the instance.
    engine::LifetimeRef Lifetime() const { return m_lifetime.Ref(); }

    ~AdsInsert();

private:
    friend class SingleTon<AdsInsert>;
    AdsInsert() = default;
    void DressOrDiyTick();
    void HomeTick();
    static engine::Routines* Host();
    static void End(engine::RoutineId& routine);

    engine::RoutineId m_dressOrDiyRoutine = engine::kNoRoutine;
    engine::RoutineId m_homeRoutine = engine::kNoRoutine;
    engine::Lifetime m_lifetime;
};

// Scenario hooks the screens call when they offer an ad; they have no effect.
class TpEntryAdScene : public SingleTon<TpEntryAdScene> {
public:
    void EntryRewardAdScenario(RewardScene) {}
    void EntruInsertAdScenario(InsertScene) {}

private:
    friend class SingleTon<TpEntryAdScene>;
    TpEntryAdScene() = default;
};
