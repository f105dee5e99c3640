#pragma once
// The production ad provider over the ad-mediation SDK: three ad kinds (banner, rewarded video,
// interstitial), each with one unit id from the settings; loads carry a floor price worked out from
// the eCPMs of the last three impressions of the kind (kept in the preferences); a refused
// rewarded request makes the next ones refused without asking the SDK until the next one-second
// tick; impression revenue goes to the partner SDK.
//
// The SDK's listeners run on its worker thread. There they only set the facade's reward flag,
// send the native notice and analytics, or post work to the main thread (the interstitial's close
// work, the eCPM append and save). Everything else runs on the main thread.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/sdk/sdk_types.h"
#include "engine/tween/tween.h"
#include "framework/analytics/i_ads.h"

namespace engine {
class Settings;
namespace sdk {
class AdMediationSdk;
}
} // namespace engine

// The unit ids and the app key of the mediation service ("ads.*.unitId", "ads.splashUnitId",
// "ads.appKey").
struct MediationUnits {
    std::string InstanceID;     // rewarded video
    std::string InterstitialID;
    std::string BannerID;
    std::string SpId;           // splash: only labels revenue
    std::string appKey;         // read by the SDK's own start, not by the game

    static MediationUnits FromSettings(const engine::Settings& settings);
};

class ADS_Mediation final : public WQ::IAds {
public:
    using MainThreadPost = std::function<void(std::function<void()>)>;
    static constexpr const char* kRewardKey = "RewardEcpm";
    static constexpr const char* kInterstitialKey = "InterstitialEcpm";
    // Above this an eCPM is clamped before it becomes an int.
    static constexpr float kMaxEcpm = 1.0e9f;

    // The SDK must outlive the provider's reports (AdMediationSdk::StopReports first).
    ADS_Mediation(engine::sdk::AdMediationSdk& sdk, MediationUnits units, MainThreadPost post);
    ~ADS_Mediation() override;

    // WQ::IAds
    void InitAds() override;
    bool PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                          WQ::DontRequireLocation dontRequireLocation) override;
    void PlayInsertAds(std::function<void()> callBack, const std::string& insertID) override;
    void ShowBanner(int pos) override;
    void HideBanner() override;
    void JumpToPrivacyPolicyView() override {}
    void JumpToUserAgreementView() override {}
    void RequestAds() override;

    // The floor of a kind ("RewardVideo" or anything else for the interstitial list).
    int GetEcpm(const std::string& type) const;
    // The floor of a list of eCPMs, oldest first: 0 for none, the oldest for one or two, the mean of
    // the closest pair of three (ties to (a,b), then (a,c)), in 64 bits, truncated.
    static int EcpmFloor(const std::vector<int>& list);
    // A price from the SDK as a float: the number, or a text's number (C locale), else its leading
    // digits, else 0. Never NaN or infinite (0 then).
    static float ObjectToFloat(const engine::sdk::PropertyValue* value);
    // "RewardVideo", "Interstitial", "Banner", "Splash" or "Null".
    std::string GetAdType(const std::string& unitId) const;
    // The impression listener (any thread): "ads_revenue", then the eCPM memory.
    void OnGlobalAdImpression(const engine::sdk::Properties* impression);
    // Posts the append (truncated, clamped to 0..kMaxEcpm) and its save to the main thread.
    void UpdateEcpm(const std::string& type, float price);
    // Reads both lists from the preferences; one that is not a JSON array of ints reads as empty.
    void InitEcpm();
    static std::vector<int> GetIntList(const std::string& key);
    static void SetIntList(const std::string& key, const std::vector<int>& list);
    // "PlayAds" with the open panel's name when it is one of the ad screens; no callers.
    void MarkPlayAds(int adType);
    // The interstitial's close work (main thread).
    void OnInterstitialClosed();

    std::vector<int> RewardEcpmList;
    std::vector<int> InterstitialEcpmList;
    std::atomic<bool> isAutoShow{true};
    std::atomic<bool> isLoaded{false};
    bool IsCanRequireRewardAd = true;
    int startTime = 0;
    std::function<void()> InterstitialcallBack;
    std::string TargetInsertID;

private:
    void SetUpBanner();
    void SetUpRewardVideo();
    void SetUpInterstitial();
    void LoadRewardVideo();
    void LoadInterstitial();
    void DelayDuplicates();
    // Runs work on the main thread unless the provider is gone by then.
    void Post(std::function<void()> work);

    engine::sdk::AdMediationSdk& m_sdk;
    MediationUnits m_units;
    MainThreadPost m_post;
    bool m_bannerListeners = false;
    bool m_rewardListeners = false;
    bool m_interstitialListeners = false;
    bool m_impressionListener = false;
    engine::Tween m_rewardTimer;
    engine::Tween m_interstitialTimer;
    engine::Lifetime m_lifetime;
};
