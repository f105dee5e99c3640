#pragma once
// In-app events of the attribution SDK, some of them once per install: a marker preference
// ("attribution_" + the event name, int 1) keeps them from going out twice. The rewarded and
// interstitial counters persist across runs. Init starts the retention and playing-time events;
// nothing calls it in the game, but it works.
#include <map>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/routines.h"
#include "framework/base/single_ton.h"

namespace engine::sdk {
class AttributionSdk;
}

namespace WQ {

class AttributionEvents : public SingleTon<AttributionEvents> {
public:
    static constexpr const char* kMarkerPrefix = "attribution_";

    enum class AdsType { banner_click = 0, inters_click = 1, splash_click = 2, native_click = 3 };

    // The SDK; not owned. Null: events are dropped (logged once).
    void SetSdk(engine::sdk::AttributionSdk* sdk) { m_sdk = sdk; }

    // With repeatSend false, only the first send of the name in this install goes out.
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values, bool repeatSend);
    // "level_Ads" {"af_AdsLevel": the rewarded videos started, this one included}.
    void WatchRewardAds();
    // "level_InsertAds" {"af_InsertLevel": the interstitial attempts, this one included}.
    void WatchInsertAds();
    void ClickAds(AdsType) {}
    void ClickAdsLevel(AdsType) {}

    // Dormant: 5 s later the retention check, then a minute timer ("level_Timer", "time_level_N"),
    // on the launcher's routines (nothing without a launcher) or on the given ones.
    void Init();
    void Init(engine::Routines& routines);
    // The retention check: "day_1_start" on the first start, "day_N_start" on later days up to 7.
    void CheckRetention();
    // One more minute of play; at the fixed minutes the next timer level is sent.
    void AddMinute();

    int totalMins = 0;

private:
    friend class WQ::SingleTon<AttributionEvents>;
    AttributionEvents() = default;

    engine::sdk::AttributionSdk* m_sdk = nullptr;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
