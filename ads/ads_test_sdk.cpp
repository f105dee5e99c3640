/*
 * Simulates ads with a panel: a play call marks the ad as playing, keeps the completion work in a
 * member and opens TestAdPanel. The kept action does the counting, the callback and the
 * broadcasts, while the close methods tell AdsController and clear the playing flags. stimulateID
 * is shared between the two paths, so the video action has to run before onVideoClose empties it.
 */
#include "ads/ads_test_sdk.h"

#include "ads/ads_controller.h"
#include "ads/partner_event.h"
#include "ads/test_ad_panel.h"
#include "engine/core/log.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"

namespace {

void RewardBroadcasts() {
    WQ::EventCenter::Broadcast<AdInsertEventType::HomeInsert>();
    WQ::EventCenter::Broadcast<AdInsertEventType::DressOrDiyPanelRewrad>();
}

} // namespace

bool ADS_TestSDK::PlayStimulateAds(std::function<void()> callBack, const std::string& label, WQ::DontRequireLocation) {
    stimulateID = label;
    RewardBroadcasts();
    WQ::CommonData::Instance().IsPlayingSimulateAd = true;
    WQ::AdsController& controller = WQ::AdsController::Instance();
    controller.StartPlayStimulate(label);
    // Reads the member stimulateID when it runs, not the label of this call, so both success
    // reports carry whatever the member holds then. The reward counter goes up before callBack,
    // and the broadcasts come last so that their listeners run after the reward has been given.
    tempStimulateAction = [this, callBack = std::move(callBack)](const std::string&) {
        WQ::AdsController::Instance().PlaySucceed(stimulateID, "rwd");
        WQ::SendPartnerGameName("video_success", stimulateID);
        GameData& data = GameData::Instance();
        data.Age_RewardADS(data.Age_RewardADS() + 1);
        if (callBack) callBack();
        RewardBroadcasts();
    };
    controller.PlayingAds(true);
    WQ::PanelController::Instance().Open<TestAdPanel>({TestADType::Video});
    return true;
}

void ADS_TestSDK::PlayInsertAds(std::function<void()> callBack, const std::string& insertID) {
    WQ::CommonData& common = WQ::CommonData::Instance();
    // A refused request is dropped whole: callBack is neither run nor kept. An accepted one closes
    // this gate at once, so a second request cannot replace tempIntersAction while the gate stays
    // shut.
    if (!common.canPlayInsert) return;
    engine::Log::Info("play  Insert_ad");
    common.IsPlayingInsertAd = true;
    common.canPlayInsert = false;
    tempIntersAction = [callBack = std::move(callBack)](const std::string&) {
        GameData& data = GameData::Instance();
        data.Age_InsertADS(data.Age_InsertADS() + 1);
        if (callBack) callBack();
        WQ::EventCenter::Broadcast<AdInsertEventType::HomeInsert>();
        WQ::EventCenter::Broadcast<AdInsertEventType::DressOrDiyPanelInsert>();
    };
    WQ::AdsController& controller = WQ::AdsController::Instance();
    controller.PlayingAds(true);
    controller.PlayInsertSucceed(insertID, true);
    WQ::PanelController::Instance().Open<TestAdPanel>({TestADType::Insert});
}

void ADS_TestSDK::onVideoClose() {
    WQ::AdsController::Instance().OnCloseRewardVideo();
    stimulateID.clear();
    // The simulated video has left the screen.
    WQ::CommonData::Instance().IsPlayingSimulateAd = false;
}

// insertTimer goes back to 0 here, whatever it reached while the ad was up, and the gate is shut
// again in case it was opened meanwhile.
void ADS_TestSDK::onInterstitialClose() {
    WQ::CommonData& common = WQ::CommonData::Instance();
    common.insertTimer = 0;
    common.canPlayInsert = false;
    WQ::AdsController::Instance().OnCloseInterVideo();
    common.IsPlayingInsertAd = false;
}
