#include "stage/pose_item.h"

#include <string>

#include "ads/ad_enums.h"
#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/analytics/event_analytics.h"
#include "framework/assets/loader_manager.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "rewards/reward_panel.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

void Show(const engine::NodeHandle& handle, bool show) {
    if (engine::Node* node = handle.Get()) node->SetActive(show);
}

bool Shown(const engine::NodeHandle& handle) {
    const engine::Node* node = handle.Get();
    return node && node->ActiveSelf();
}

// An icon of the action and pose icon group (row 0 of the file paths).
engine::SpritePtr Icon(const std::string& name) {
    const auto& paths = MakerCommonData::Instance().DressPath;
    const auto row = paths.find(0);
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    if (row == paths.end() || !loader) return nullptr;
    return loader->GetGroupAssetsFromAB(row->second.path, name);
}

void SetIcon(const engine::NodeHandle& handle, const std::string& name) {
    engine::Node* node = handle.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (image) image->SetSprite(Icon(name));
}

engine::SpritePtr IconOf(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->GetSprite() : nullptr;
}

// Asks for the rewarded video; without an ad provider nothing unlocks.
void PlayRewarded(RewardLocation location, RewardScene scene, WQ::DontRequireLocation dontRequire,
                  std::function<void()> onRewarded) {
    AdsInsert::Instance()._RewardLocation = location;
    WQ::IAds* ads = WQ::AdsController::Instance().AdsInstance.get();
    if (!ads) {
        engine::Log::Once(engine::LogLevel::Warning, "stage.no-rewarded-ad",
                          "stage: no ad provider; the cell stays locked");
        return;
    }
    ads->PlayStimulateAds(std::move(onRewarded), std::string(EnumName(scene)), dontRequire);
}

// The reward popup with the unlocked icon; it only shows (the unlock is done).
void ShowUnlocked(engine::SpritePtr icon) {
    RewardPanelPtr record;
    record.show = std::move(icon);
    record.Des = WQ::Tools::GetLanguage(10046);
    record.isRoleAnim = true;
    WQ::PanelController::Instance().Open<RewardPanel>({record, {}});
}

void SendUnlocked(const char* kind, int id) {
    WQ::EventAnalytics::Instance().EventTrack(
        "unlockitems", engine::sdk::Properties{{"parts_class", kind}, {"parts_type", kind}, {"dressID", id}});
}

} // namespace

CellParts::CellParts(engine::Node* node) : Trans(node) {
    if (!node) return;
    mShowImage = engine::NodeHandle(node->TryFind("show"));
    mAdsImage = engine::NodeHandle(node->TryFind("ads"));
    mSelectedImage = engine::NodeHandle(node->TryFind("selected"));
    mNewImage = engine::NodeHandle(node->TryFind("new"));
    mBtn = node->GetComponent<engine::Button>();
}

// ---- PoseItem

PoseItem::PoseItem(engine::Node* node, const PoseTable& row, bool isInCapture)
    : PoseData(row), IsInCapture(isInCapture), m_parts(node) {
    Show(m_parts.mAdsImage, !PoseData.isUnlock);
    if (m_parts.mBtn) m_parts.mBtn->OnClicked().AddListener([this] { OnPoseItemBtnClick(); }, m_life.Ref());
    Init();
}

void PoseItem::Init() {
    SetIcon(m_parts.mShowImage, PoseData.poseName);
    Show(m_parts.mAdsImage, !PoseData.isUnlock);
    Show(m_parts.mNewImage, PoseData.isNew);
}

void PoseItem::SetSelectBg(bool show) { Show(m_parts.mSelectedImage, show); }
bool PoseItem::SelectShown() const { return Shown(m_parts.mSelectedImage); }

void PoseItem::SetSelectedBg() {
    StageCells& cells = StageCells::Instance();
    const engine::Node* home = cells.MakerUI.Get();
    const bool drawer = home && home->ActiveInHierarchy();
    for (const auto& cell : drawer ? cells.DressAllPoseItemList : cells.ScreenPoseItemList)
        if (cell) cell->SetSelectBg(cell->Id() == Id());
}

void PoseItem::OnPoseItemBtnClick() {
    SlideData& slide = SlideData::Instance();
    RoomMoveItem* target = slide.CurrentSelectRole.Get();
    if (!target) return;
    if (!PoseData.isUnlock) {
        PlayRewardAds();
        return;
    }
    WQ::CommonData& common = WQ::CommonData::Instance();
    RoomData& room = RoomData::Instance();
    const std::shared_ptr<SpineItem> rig = PickerTargetRig();
    RoomMoveItem* selected = room.CurrentMoveItem.Get();
    if (selected) selected->PoseID = Id();
    target->PoseID = Id();
    if (engine::Node* node = Node()) target->PoseItemIndex = node->SiblingIndex();
    Show(m_parts.mNewImage, false);
    PoseData.isNew = false;
    GameData::Instance().SetPoseItemToUnlock(Id(), &PoseData);
    if (rig) {
        if (LastAppliedWas(LastAppliedCell::Kind::Action)) RestoreOutfit(*rig);
        SpineManager::Instance().PlayAnimationOnce(*rig, PoseData.poseName);
        common.LastItemObj = LastAppliedCell{LastAppliedCell::Kind::Pose, engine::NodeHandle(Node())};
    }
    if (Id() != slide.GetClickBeforePoseID()) target->IsOperation = true;
    SetSelectedBg();
}

void PoseItem::PlayRewardAds() {
    GameData::Instance().SetFirstRewardID(Id());
    const WQ::CommonData& common = WQ::CommonData::Instance();
    RewardLocation location = RewardLocation::home;
    if (common.IsInStudio) location = common.CurOpenPanelName == "SlidePanel" ? RewardLocation::slide : RewardLocation::studio;
    const auto dontRequire = common.IsInStudio ? WQ::DontRequireLocation::Studioitem : WQ::DontRequireLocation::Homepose;
    PlayRewarded(location, RewardScene::PoseReward, dontRequire, [this, life = m_life.Ref()] {
        if (!life.Expired()) RolePoseCallback();
    });
}

void PoseItem::RolePoseCallback() {
    Show(m_parts.mAdsImage, false);
    Show(m_parts.mNewImage, true);
    PoseData.isNew = true;
    PoseData.isUnlock = true;
    GameData::Instance().SetPoseItemToUnlock(Id(), &PoseData);
    ShowUnlocked(IconOf(m_parts.mShowImage));
    SendUnlocked("pose", Id());
}

// ---- FaceItem

FaceItem::FaceItem(engine::Node* node, const FaceTable& row) : FaceData(row), m_parts(node) {
    Show(m_parts.mAdsImage, !FaceData.isUnlock);
    if (m_parts.mBtn) m_parts.mBtn->OnClicked().AddListener([this] { OnFaceItemBtnClick(); }, m_life.Ref());
    Init();
}

void FaceItem::Init() {
    SetIcon(m_parts.mShowImage, std::to_string(Id()));
    Show(m_parts.mAdsImage, !FaceData.isUnlock);
    Show(m_parts.mNewImage, FaceData.isNew);
}

void FaceItem::SetSelectedBg(bool show) { Show(m_parts.mSelectedImage, show); }
bool FaceItem::SelectShown() const { return Shown(m_parts.mSelectedImage); }

void FaceItem::ShowSelectedBg() {
    for (const auto& cell : StageCells::Instance().ScreenFaceItemList)
        if (cell) cell->SetSelectedBg(cell->Id() == Id());
}

void FaceItem::OnFaceItemBtnClick() {
    if (!SlideData::Instance().CurrentSelectRole) return;
    if (!FaceData.isUnlock) {
        PlayRewardAds();
        return;
    }
    RoomData& room = RoomData::Instance();
    if (RoomMoveItem* selected = room.CurrentMoveItem.Get()) selected->FaceID = Id();
    Show(m_parts.mNewImage, false);
    FaceData.isNew = false;
    GameData::Instance().SetFaceItemToUnlock(Id(), &FaceData);
    if (const std::shared_ptr<SpineItem> rig = room.CurrentSelectRoleSpine.lock()) rig->WearOn(std::to_string(Id()));
    ShowSelectedBg();
}

void FaceItem::PlayRewardAds() {
    GameData::Instance().SetFirstRewardID(Id());
    PlayRewarded(RewardLocation::studio, RewardScene::StudioReward, WQ::DontRequireLocation::Studioitem,
                 [this, life = m_life.Ref()] {
        if (!life.Expired()) RoleFaceCallback();
    });
}

void FaceItem::RoleFaceCallback() {
    Show(m_parts.mAdsImage, false);
    Show(m_parts.mNewImage, true);
    FaceData.isNew = true;
    FaceData.isUnlock = true;
    GameData::Instance().SetFaceItemToUnlock(Id(), &FaceData);
    ShowUnlocked(IconOf(m_parts.mShowImage));
    SendUnlocked("emo", Id());
}
