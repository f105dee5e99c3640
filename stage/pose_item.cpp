/*
 * Drives the pose and face cells from tap to result. A tap on a locked cell only asks for a video;
 * the reward callback then flips the row's flags, stores the row and refreshes the badges, and a
 * later tap gets past the lock test and applies the entry. Applying writes the id to the scene
 * object, changes the rig if there is one and moves the selection frame across the list. The cells
 * share the selection in SlideData and RoomData, so an object must have been selected before a tap
 * has an effect.
 */
#include "stage/pose_item.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/tables/common_data.h"
#include "stage/picker_rewards.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/game_data.h"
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

void SetIcon(const engine::NodeHandle& handle, const std::string& name) {
    engine::Node* node = handle.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (image) image->SetSprite(PickerIcon(name));
}

engine::SpritePtr IconOf(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->GetSprite() : nullptr;
}

} // namespace

// A null node leaves the child handles empty and mBtn null. The helpers above skip empty handles,
// so a cell whose template lacks a child still works without it.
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
    // The listener captures this, so the cell must stay at one address; m_life ties the
    // registration to the cell rather than to the button's node.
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
    // The home's list is used while its node is active in the hierarchy, the photo list otherwise.
    // Each cell is set on or off by id, which also clears the previous frame: after a tap on pose
    // 7, a cell with id 5 goes off.
    for (const auto& cell : drawer ? cells.DressAllPoseItemList : cells.ScreenPoseItemList)
        if (cell) cell->SetSelectBg(cell->Id() == Id());
}

void PoseItem::OnPoseItemBtnClick() {
    SlideData& slide = SlideData::Instance();
    RoomMoveItem* target = slide.CurrentSelectRole.Get();
    // Tested ahead of the lock, so no video starts while there is no object to pose.
    if (!target) return;
    if (!PoseData.isUnlock) {
        PlayRewardAds();
        return;
    }
    WQ::CommonData& common = WQ::CommonData::Instance();
    RoomData& room = RoomData::Instance();
    const std::shared_ptr<SpineItem> rig = PickerTargetRig();
    RoomMoveItem* selected = room.CurrentMoveItem.Get();
    // CurrentMoveItem and the tapped role can be different objects; both get the pose id, but only
    // the tapped role gets the cell's index.
    if (selected) selected->PoseID = Id();
    target->PoseID = Id();
    if (engine::Node* node = Node()) target->PoseItemIndex = node->SiblingIndex();
    Show(m_parts.mNewImage, false);
    // Cleared before the row is handed to GameData, so that the stored entry loses its new flag
    // too.
    PoseData.isNew = false;
    GameData::Instance().SetPoseItemToUnlock(Id(), &PoseData);
    if (rig) {
        // A pose that follows an action first puts the outfit back, and only then does its
        // animation play. Without a rig this block is skipped, yet the id is recorded and the
        // frame still moves.
        if (LastAppliedWas(LastAppliedCell::Kind::Action)) RestoreOutfit(*rig);
        SpineManager::Instance().PlayAnimationOnce(*rig, PoseData.poseName);
        common.LastItemObj = LastAppliedCell{LastAppliedCell::Kind::Pose, engine::NodeHandle(Node())};
    }
    if (Id() != slide.GetClickBeforePoseID()) target->IsOperation = true;
    SetSelectedBg();
}

void PoseItem::PlayRewardAds() {
    PlayPickerReward(PickerRewardFor(PickerKind::Pose), Id(), [this, life = m_life.Ref()] {
        // The video may outlast the cell. The lifetime reference is tested before this is touched,
        // so a reward for a destroyed cell changes nothing here.
        if (!life.Expired()) RolePoseCallback();
    });
}

void PoseItem::RolePoseCallback() {
    Show(m_parts.mAdsImage, false);
    Show(m_parts.mNewImage, true);
    PoseData.isNew = true;
    // This flag lets the next tap pass the lock test; the pose is not applied here. Both flags are
    // set before the row is stored.
    PoseData.isUnlock = true;
    GameData::Instance().SetPoseItemToUnlock(Id(), &PoseData);
    ShowPickerUnlocked(IconOf(m_parts.mShowImage));
    SendPickerUnlocked("pose", "pose", Id());
}

// ---- FaceItem

FaceItem::FaceItem(engine::Node* node, const FaceTable& row) : FaceData(row), m_parts(node) {
    Show(m_parts.mAdsImage, !FaceData.isUnlock);
    if (m_parts.mBtn) m_parts.mBtn->OnClicked().AddListener([this] { OnFaceItemBtnClick(); }, m_life.Ref());
    Init();
}

void FaceItem::Init() {
    // The id doubles as the icon name and as the name worn on the rig: face 12 shows icon "12" and
    // calls WearOn("12").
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
    // CurrentSelectRole only gates the tap. The face id goes to CurrentMoveItem, and the rig that
    // wears it is CurrentSelectRoleSpine.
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
    // lock() gives an empty pointer once the rig is gone; the face then stays recorded on the
    // object without being worn.
    if (const std::shared_ptr<SpineItem> rig = room.CurrentSelectRoleSpine.lock()) rig->WearOn(std::to_string(Id()));
    ShowSelectedBg();
}

void FaceItem::PlayRewardAds() {
    PlayPickerReward(PickerRewardFor(PickerKind::Face), Id(), [this, life = m_life.Ref()] {
        if (!life.Expired()) RoleFaceCallback();
    });
}

void FaceItem::RoleFaceCallback() {
    Show(m_parts.mAdsImage, false);
    Show(m_parts.mNewImage, true);
    FaceData.isNew = true;
    FaceData.isUnlock = true;
    GameData::Instance().SetFaceItemToUnlock(Id(), &FaceData);
    ShowPickerUnlocked(IconOf(m_parts.mShowImage));
    SendPickerUnlocked("emo", "emo", Id());
}
