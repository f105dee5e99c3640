/*
 * Passes the gold flows' ad steps on to the ad singletons. The screen that led to the ad and the
 * reward location are kept on AdsInsert, so these functions hold no state of their own.
 * RequestGoldAd writes the location and the first reward id before it asks the provider to play.
 */
#include "rewards/reward_ads.h"

#include <array>

#include "ads/ad_enums.h"
#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "state/game_data.h"

namespace rewards {

namespace {

constexpr std::array kOpeners{AdCoinTransForm::HomePanel, AdCoinTransForm::RoomPanel, AdCoinTransForm::GaChaPanel,
                              AdCoinTransForm::TaskPanel};

} // namespace

void MarkGoldShortOnUnlock() { AdsInsert::Instance()._AdCoinTransForm = AdCoinTransForm::RoomPanel; }

void ReportGoldAdEntry() { TpEntryAdScene::Instance().EntryRewardAdScenario(RewardScene::GetGoldReward); }

bool IsAdCoinTransFormName(std::string_view name) {
    for (AdCoinTransForm opener : kOpeners)
        if (EnumName(opener) == name) return true;
    return false;
}

// An unknown name matches no opener and leaves the earlier value in place, so test it with
// IsAdCoinTransFormName first.
void SetAdCoinTransForm(std::string_view name) {
    for (AdCoinTransForm opener : kOpeners)
        if (EnumName(opener) == name) AdsInsert::Instance()._AdCoinTransForm = opener;
}

bool RequestGoldAd(std::function<void()> reward) {
    AdsInsert::Instance()._RewardLocation = RewardLocation::adstranscoin;
    GameData& data = GameData::Instance();
    if (data.IsFirstPlayReward()) data.FirstRewardID(888);
    WQ::IAds* ads = WQ::AdsController::Instance().AdsInstance.get();
    // Without a provider the reward action is dropped without running; the location and first
    // reward id are already written by then.
    if (!ads) {
        engine::Log::Once(engine::LogLevel::Warning, "rewards:no-ads", "no ad provider; the gold ad cannot play");
        return false;
    }
    return ads->PlayStimulateAds(std::move(reward), std::string(EnumName(RewardScene::GetGoldReward)),
                                 WQ::DontRequireLocation::CoinAds);
}

} // namespace rewards
