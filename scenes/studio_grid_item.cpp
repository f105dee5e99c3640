/*
 * Turns one pooled node into a picker cell and answers its taps. The row constructors delegate to
 * the plain one, which resets the node, then keep a pointer to their row, fill in name, icon and
 * badges and bind their own click handler. A tap reads the row's unlock flag at that moment: a
 * locked row starts a reward whose callback unlocks it, while an unlocked row loses its new mark,
 * has its name recorded in GridDataManager and ends in picked(), which broadcasts. Reward
 * callbacks can outlive the cell, so they test its lifetime before they touch a member.
 */
#include "scenes/studio_grid_item.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "home/dress_item.h"
#include "scenes/grid_data_manager.h"
#include "stage/picker_rewards.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace {

// Actions and poses share this offset and size; faces use the square size below, placed at {0, 0}.
constexpr engine::Vec2 kBodyIconPosition{-1.2f, -9.5f};
constexpr engine::Vec2 kBodyIconSize{208.81f, 208.06f};
constexpr engine::Vec2 kFaceIconSize{140, 140};

void Show(const engine::NodeHandle& handle, bool show) {
    if (engine::Node* node = handle.Get()) node->SetActive(show);
}

// Scripts and tests find a cell as "Cell<id>".
void NameCell(engine::Node* cell, int id) {
    if (cell) cell->SetName("Cell" + std::to_string(id));
}

// A null cell or a missing child gives an empty handle, which Show and setImagePara skip, so the
// cell still works without that image.
engine::NodeHandle ChildOf(engine::Node* cell, const char* name) {
    return engine::NodeHandle(cell ? cell->TryFind(name) : nullptr);
}

// The unlock of a pose or face row by its ad: new and unlocked, stored through the row's writer.
template <class Row>
void UnlockRow(Row& row, void (GameData::*store)(int, const Row*)) {
    // Both flags are set before the store call, so the writer receives the row already unlocked.
    // The row may be a reward callback's own copy.
    row.isNew = true;
    row.isUnlock = true;
    (GameData::Instance().*store)(row.ID, &row);
}

} // namespace

StudioGridItem::StudioGridItem(engine::Node* cell, int index)
    : Index(index), mTrans(cell), mIconImage(ChildOf(cell, "Icon")), mSelectImage(ChildOf(cell, "Select")),
      mAdsImage(ChildOf(cell, "Ads")), mNewTagImage(ChildOf(cell, "NewTag")) {
    Show(mSelectImage, false);
    Show(mNewTagImage, false);
    Show(mAdsImage, false);
    // Must run before a row constructor calls bindClick; in the reverse order it would remove the
    // new handler as well.
    if (engine::Button* button = selectedBtn()) button->OnClicked().RemoveAllListeners();
}

StudioGridItem::StudioGridItem(RoleAnimationTable& row, engine::Node* cell, int index) : StudioGridItem(cell, index) {
    mActionData = &row;
    NameCell(cell, row.ID);
    setImagePara(row.aminName, kBodyIconPosition, kBodyIconSize);
    // An action's new mark comes from this id list and not from the row, unlike poses and faces,
    // which carry isNew themselves.
    const std::vector<int>& news = GameData::Instance().HasNewIconRoleAnimList2;
    setPlayerData(row.isUnlock, std::find(news.begin(), news.end(), row.ID) != news.end());
    bindClick(&StudioGridItem::onActionClick);
}

StudioGridItem::StudioGridItem(PoseTable& row, engine::Node* cell, int index) : StudioGridItem(cell, index) {
    mPoseData = &row;
    NameCell(cell, row.ID);
    setImagePara(row.poseName, kBodyIconPosition, kBodyIconSize);
    setPlayerData(row.isUnlock, row.isNew);
    bindClick(&StudioGridItem::onPoseClick);
}

StudioGridItem::StudioGridItem(FaceTable& row, engine::Node* cell, int index) : StudioGridItem(cell, index) {
    mFaceData = &row;
    NameCell(cell, row.ID);
    // A face's icon is named by its id, so row 12 asks for the picture "12".
    setImagePara(std::to_string(row.ID), {0, 0}, kFaceIconSize);
    setPlayerData(row.isUnlock, row.isNew);
    bindClick(&StudioGridItem::onFaceClick);
}

void StudioGridItem::SetSelectBG(bool active) { Show(mSelectImage, active); }

// Derived from whichever row pointer is set; ACTION is the fallback, so a cell built without a row
// reports it too.
StuioGridEnum StudioGridItem::Kind() const {
    if (mPoseData) return StuioGridEnum::POSE;
    if (mFaceData) return StuioGridEnum::FACE;
    return StuioGridEnum::ACTION;
}

engine::Button* StudioGridItem::selectedBtn() const {
    engine::Node* cell = mTrans.Get();
    return cell ? cell->GetComponent<engine::Button>() : nullptr;
}

void StudioGridItem::setImagePara(const std::string& iconName, engine::Vec2 position, engine::Vec2 size) {
    engine::Node* icon = mIconImage.Get();
    if (!icon) return;
    if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite(PickerIcon(iconName));
    icon->SetAnchoredPosition(position);
    icon->SetSizeDelta(size);
}

// The ad badge is the exact opposite of the unlock flag. showUnlocked later changes the images
// alone and leaves these fields as they were.
void StudioGridItem::setPlayerData(bool isUnlock, bool isNew) {
    IsUnlock = isUnlock;
    HasAdsTag = !isUnlock;
    IsNew = isNew;
    Show(mAdsImage, HasAdsTag);
    Show(mNewTagImage, IsNew);
}

void StudioGridItem::bindClick(void (StudioGridItem::*handler)()) {
    // The listener captures this, so it is tied to the cell's lifetime: the node and its button
    // belong to a pool and may outlast the cell.
    if (engine::Button* button = selectedBtn()) button->OnClicked().AddListener([this, handler] { (this->*handler)(); }, m_life.Ref());
}

void StudioGridItem::picked(StuioGridEnum kind) {
    WQ::EventCenter::Broadcast<EventType::StudioSetCurMoveRoleAPF>(kind);
    WQ::EventCenter::Broadcast<EventType::StudioPlayCurSelectSpineAnimation>(kind);
    SetSelectBG(true);
    // This last event carries the cell's Index, where the two before it carry the kind.
    WQ::EventCenter::Broadcast<EventType::StudioRefreshGridSelectBG>(Index);
}

void StudioGridItem::showUnlocked() {
    Show(mAdsImage, false);
    Show(mNewTagImage, true);
}

void StudioGridItem::onActionClick() {
    RoleAnimationTable& row = *mActionData;
    if (!row.isUnlock) {
        const int id = row.ID;
        // The callback keeps the id and looks the row up again when the reward arrives, so no
        // reference to the old row is held across the video. An id that has left the table by then
        // unlocks nothing.
        PlayPickerReward(PickerRewardFor(PickerKind::Action), id, [this, life = m_life.Ref(), id] {
            if (!life.Expired()) showUnlocked();
            auto& actions = MakerCommonData::Instance().RoleAnimationTable;
            const auto live = actions.find(id);
            if (live == actions.end()) return;
            DressItem::UnlockRoleAnim(live->second);
            ShowPickerUnlocked(PickerIcon(live->second.aminName));
        });
        return;
    }
    Show(mNewTagImage, false);
    DressItem::SaveNewStatus2(row.ID, false);
    GridDataManager::Instance().CurActionName = row.aminName;
    picked(StuioGridEnum::ACTION);
}

void StudioGridItem::onPoseClick() {
    PoseTable& row = *mPoseData;
    if (!row.isUnlock) {
        // The copy stands in for the row when the cell is gone, since the builder's row may have
        // gone with it. While the cell lives, the real row is changed, so its next tap finds it
        // unlocked. The lambda is mutable because UnlockRow writes to the copy.
        PlayPickerReward(PickerRewardFor(PickerKind::Pose), row.ID, [this, life = m_life.Ref(), copy = row]() mutable {
            PoseTable& target = life.Expired() ? copy : *mPoseData;
            if (!life.Expired()) showUnlocked();
            UnlockRow(target, &GameData::SetPoseItemToUnlock);
            ShowPickerUnlocked(PickerIcon(target.poseName));
            SendPickerUnlocked("pose", "pose", target.ID);
        });
        return;
    }
    Show(mNewTagImage, false);
    row.isNew = false;
    // The row is already unlocked here, so the same writer simply stores the cleared new mark.
    GameData::Instance().SetPoseItemToUnlock(row.ID, &row);
    GridDataManager::Instance().CurPoseName = row.poseName;
    picked(StuioGridEnum::POSE);
}

void StudioGridItem::onFaceClick() {
    FaceTable& row = *mFaceData;
    if (!row.isUnlock) {
        // Follows the pose's pattern: the real row while the cell lives, the copy afterwards. The
        // icon comes from the id again.
        PlayPickerReward(PickerRewardFor(PickerKind::Face), row.ID, [this, life = m_life.Ref(), copy = row]() mutable {
            FaceTable& target = life.Expired() ? copy : *mFaceData;
            if (!life.Expired()) showUnlocked();
            UnlockRow(target, &GameData::SetFaceItemToUnlock);
            ShowPickerUnlocked(PickerIcon(std::to_string(target.ID)));
            SendPickerUnlocked("emo", "emo", target.ID);
        });
        return;
    }
    Show(mNewTagImage, false);
    row.isNew = false;
    GameData::Instance().SetFaceItemToUnlock(row.ID, &row);
    GridDataManager::Instance().CurFaceName = std::to_string(row.ID);
    picked(StuioGridEnum::FACE);
}
