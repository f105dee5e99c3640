/*
 * Supplies the steps a picker cell goes through around a rewarded video. A cell asks for the ad
 * context of its kind, passes it on with its id and a callback, and when that callback runs it
 * shows the popup and sends the unlock record. No state is kept here: the current panel, the
 * first-reward id and the reward location live in shared singletons, so the context has to be
 * worked out at the time of the tap.
 */
#include "stage/picker_rewards.h"

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "framework/analytics/event_analytics.h"
#include "framework/assets/loader_manager.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "rewards/reward_panel.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

PickerReward PickerRewardFor(PickerKind kind) {
    const WQ::CommonData& common = WQ::CommonData::Instance();
    // Decided before the switch because actions and studio poses share it. With IsInStudio set and
    // "SlidePanel" open, a pose gives slide, PoseReward and Studioitem; a face ignores this value
    // and takes the last return.
    const RewardLocation studio = common.CurOpenPanelName == "SlidePanel" ? RewardLocation::slide : RewardLocation::studio;
    switch (kind) {
    case PickerKind::Action:
        return {studio, RewardScene::DressPanelReward, WQ::DontRequireLocation::Studioitem};
    case PickerKind::Pose:
        if (!common.IsInStudio) return {RewardLocation::home, RewardScene::PoseReward, WQ::DontRequireLocation::Homepose};
        return {studio, RewardScene::PoseReward, WQ::DontRequireLocation::Studioitem};
    case PickerKind::Face:
        break;
    }
    return {RewardLocation::studio, RewardScene::StudioReward, WQ::DontRequireLocation::Studioitem};
}

void PlayPickerReward(const PickerReward& reward, int firstRewardId, std::function<void()> onRewarded) {
    // Both writes come before the provider check, so they stay in place even when no video is
    // requested.
    GameData::Instance().SetFirstRewardID(firstRewardId);
    AdsInsert::Instance()._RewardLocation = reward.location;
    WQ::IAds* ads = WQ::AdsController::Instance().AdsInstance.get();
    if (!ads) {
        engine::Log::Once(engine::LogLevel::Warning, "stage.no-rewarded-ad",
                          "stage: no ad provider; the cell stays locked");
        return;
    }
    // A video that cannot start has been reported to the player by the ad layer; the cell stays.
    ads->PlayStimulateAds(std::move(onRewarded), std::string(EnumName(reward.scene)), reward.dontRequire);
}

engine::SpritePtr PickerIcon(const std::string& name) {
    const auto& paths = MakerCommonData::Instance().DressPath;
    const auto row = paths.find(0);
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    // Tested before row is dereferenced, since find gives end() when there is no row 0.
    if (row == paths.end() || !loader) return nullptr;
    return loader->GetGroupAssetsFromAB(row->second.path, name);
}

void ShowPickerUnlocked(engine::SpritePtr icon) {
    RewardPanelPtr record;
    record.show = std::move(icon);
    record.Des = WQ::Tools::GetLanguage(10046);
    record.isRoleAnim = true;
    WQ::PanelController::Instance().Open<RewardPanel>({record, {}});
}

void SendPickerUnlocked(const std::string& partsClass, const std::string& partsType, int id) {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    WQ::EventAnalytics::Instance().EventTrack(
        "unlockitems", engine::sdk::Properties{{"parts_class", partsClass}, {"parts_type", partsType}, {"dressID", id}});
}
