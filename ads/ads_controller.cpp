/*
 * Does the bookkeeping around ads on behalf of whichever provider is installed. On the rewarded
 * path the provider stores a callback and reports the start; later RewadVideoComplete records the
 * reward through PlaySucceed and then releases the callback. The interstitial path reports through
 * PlayInsertSucceed and the close notice. Analytics names come from the shared AdsInsert context,
 * so callers set it before they ask for an ad.
 */
#include "ads/ads_controller.h"

#include "ads/ads_insert.h"
#include "ads/attribution_events.h"
#include "ads/partner_event.h"
#include "engine/device/app_native_class.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/toast_tip.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "state/wq_game_data.h"

namespace WQ {

AdsController::~AdsController() {
    // The link is cleared only while it still points at this provider, so one set by someone else
    // survives.
    if (AdsProviderLink::Get() == AdsInstance.get()) AdsProviderLink::Set(nullptr);
}

void AdsController::Init(std::unique_ptr<IAds> provider) {
    if (AdsInstance || !provider) return;
    AdsInstance = std::move(provider);
    AdsProviderLink::Set(AdsInstance.get());
    AdsInstance->InitAds();
}

void AdsController::PlayingAds(bool playing) {
    // The pointer is loaded once into a local, so a SetNativeApp(nullptr) on another thread cannot
    // slip in between test and call.
    if (engine::AppNativeClass* native = m_native.load()) native->PlayintAds(playing);
}

void AdsController::SetRewardVideoCallBack(std::function<void()> callBack) {
    callbackQueue = {};
    callbackQueue.push(std::move(callBack));
}

void AdsController::RewadVideoComplete() {
    PlaySucceed({}, {});
    if (callbackQueue.empty()) return;
    ::GameData::Instance().isRewardAdsCom = true;
    // Moved out and popped before the call, so the callback may start another video and store its
    // own callback without losing it to the pop.
    std::function<void()> callBack = std::move(callbackQueue.front());
    callbackQueue.pop();
    if (callBack) callBack();
}

void AdsController::PlaySucceed(const std::string&, const std::string&) {
    CommonData::Instance().insertTimer = 0;
    GameData& counters = GameData::Instance();
    counters.StimulateAdsNum(counters.StimulateAdsNum() + 1);
    // The listeners AdsInsert offers for these two events restart its interval counts, so a
    // watched video also delays interstitials.
    EventCenter::Broadcast<AdInsertEventType::HomeInsert>();
    EventCenter::Broadcast<AdInsertEventType::DressOrDiyPanelRewrad>();
    AdsInsert& context = AdsInsert::Instance();
    if (context._RewardLocation != RewardLocation::adstranscoin) {
        ::GameData::Instance().IsFirstPlayReward(false);
        EventAnalytics::Instance().EventTrack("adcomp", "adcom_mode", std::string(EnumName(context._RewardLocation)));
    } else if (context._AdCoinTransForm != AdCoinTransForm::None) {
        EventAnalytics::Instance().EventTrack("AdTransform", "locate", std::string(EnumName(context._AdCoinTransForm)));
        // Reset so that a later gold reward is not credited to this screen again.
        context._AdCoinTransForm = AdCoinTransForm::None;
    }
}

void AdsController::StartPlayStimulate(const std::string&) { AttributionEvents::Instance().WatchRewardAds(); }

void AdsController::RewardADSReady() {
    const std::string location(EnumName(AdsInsert::Instance()._RewardLocation));
    EventAnalytics::Instance().EventTrack("rwdready", {{"rwdimp_mode", location}, {"rwdimp_state", std::int64_t{1}}});
    SendPartnerGameName("video_play", location);
}

void AdsController::PlayInsertSucceed(const std::string&, bool isSuc) {
    EventAnalytics::Instance().EventTrack(
        "adimp", {{"adim_mode", std::string(EnumName(AdsInsert::Instance()._InsertLocation))},
                  {"adim_state", std::int64_t{isSuc ? 1 : 0}}});
    GameData& counters = GameData::Instance();
    counters.IntsertAdsNum(counters.IntsertAdsNum() + 1);
    AttributionEvents::Instance().WatchInsertAds();
}

void AdsController::ShowLoading(const std::string&) {
    PanelController::Instance().Open<ToastTip>({ToastType::LangID, kNoVideoTextId});
}

void AdsController::OnCloseRewardVideo() { PlayingAds(false); }
void AdsController::OnCloseInterVideo() { PlayingAds(false); }

} // namespace WQ
