#pragma once
// The rewards' calls into the ad facade, kept in one place.
#include <functional>
#include <string_view>

namespace rewards {

// The unlock-with-gold dialog lacked gold: AdsInsert._AdCoinTransForm := RoomPanel.
void MarkGoldShortOnUnlock();
// The gold-for-an-ad dialog shows: the reward-ad entry hook with RewardScene::GetGoldReward.
void ReportGoldAdEntry();
// Whether the text names an AdCoinTransForm opener ("HomePanel", ...), and setting it.
bool IsAdCoinTransFormName(std::string_view name);
void SetAdCoinTransForm(std::string_view name);
// Asks for the gold rewarded ad: _RewardLocation adstranscoin, first reward id 888 while the first
// reward is pending, then PlayStimulateAds(reward, "GetGoldReward", CoinAds). Whether an ad started.
bool RequestGoldAd(std::function<void()> reward);

} // namespace rewards
