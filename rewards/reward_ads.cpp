#include "rewards/reward_ads.h"

#include "engine/core/log.h"

// Stand-in until the ad facade lands: no ad is ever available.
namespace rewards {

void MarkGoldShortOnUnlock() {}
void ReportGoldAdEntry() {}
bool IsAdCoinTransFormName(std::string_view name) { return name == "HomePanel" || name == "RoomPanel" || name == "GaChaPanel" || name == "TaskPanel"; }
void SetAdCoinTransForm(std::string_view) {}
bool RequestGoldAd(std::function<void()>) {
    engine::Log::Warning("no ad facade");
    return false;
}

} // namespace rewards
