#pragma once
// The facade of every ad request: it holds the provider (WQ::IAds) and owns what does not depend
// on it: the waiting reward callback, the reward's completion on the main thread, the bookkeeping
// and analytics after a reward or an interstitial attempt, the no-ad toast and the "PlayintAds"
// notice to the app's native class.
//
// Rewarded protocol: the provider queues the caller's callback only when a video starts
// (SetRewardVideoCallBack); the SDK reports the reward from any thread by setting isRewardCom;
// the launcher's frame check clears it and calls RewadVideoComplete on the main thread. A refused
// request leaves the waiting callback alone, so a late report never grants what was not watched.
#include <atomic>
#include <functional>
#include <memory>
#include <queue>
#include <string>

#include "framework/analytics/i_ads.h"
#include "framework/base/single_ton.h"
#include "framework/launch/game_lanuch.h"

namespace engine {
class AppNativeClass;
}

namespace WQ {

class AdsController : public SingleTon<AdsController> {
public:
    static constexpr int kNoVideoTextId = 10033;

    // The provider; null until Init, then never replaced.
    std::unique_ptr<IAds> AdsInstance;
    // Set by the provider when the SDK reports an earned reward (any thread); cleared by the
    // launcher's frame check. The launcher's flag itself.
    static inline std::atomic<bool>& isRewardCom = RewardVideoReport::isRewardCom;
    // The reward callback of the video on screen; at most one.
    std::queue<std::function<void()>> callbackQueue;

    // The app's native class ("PlayintAds"); not owned. Null: the notice is skipped.
    void SetNativeApp(engine::AppNativeClass* native) { m_native = native; }

    // Keeps the first provider, starts it (InitAds) and links it for the launcher; a second call
    // is ignored and its provider not started.
    void Init(std::unique_ptr<IAds> provider);
    // The native notice "PlayintAds": true when a full-screen ad starts, false when it closes.
    // Any thread.
    void PlayingAds(bool playing);
    // Replaces the waiting callback.
    void SetRewardVideoCallBack(std::function<void()> callBack);
    // The launcher's delivery of a reward report: PlaySucceed, then, when a callback waits,
    // GameData.isRewardAdsCom and the callback (once).
    void RewadVideoComplete();
    // Counters, timers, the two reward broadcasts and "adcomp" or "AdTransform".
    void PlaySucceed(const std::string& stimulateID, const std::string& type);
    // A rewarded video started: the attribution event "level_Ads".
    void StartPlayStimulate(const std::string& stimulateID);
    // "rwdready" and the partner event "video_play".
    void RewardADSReady();
    // An interstitial attempt: "adimp", the counter, "level_InsertAds".
    void PlayInsertSucceed(const std::string& insertID, bool isSuc);
    // The toast of text 10033.
    void ShowLoading(const std::string& stimulateID);
    // Native notice false. Any thread.
    void OnCloseRewardVideo();
    void OnCloseInterVideo();
    void OnClickRewardVideo() {}
    void RequestStimulate() {}

    ~AdsController();

private:
    friend class WQ::SingleTon<AdsController>;
    AdsController() = default;

    std::atomic<engine::AppNativeClass*> m_native{nullptr};
};

} // namespace WQ
