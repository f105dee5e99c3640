#pragma once
// One cell of a studio picker grid, wrapping a pooled node of "prefabs/StudioGridItem" (a button
// with the images "Icon", "Select", "Ads" and "NewTag"). It shows one action, pose or face; a tap
// on an unlocked entry records it in GridDataManager and raises StudioSetCurMoveRoleAPF,
// StudioPlayCurSelectSpineAnimation and StudioRefreshGridSelectBG, in that order; a tap on a locked
// entry starts its rewarded video.
//
// The cell's state (IsNew, IsUnlock, HasAdsTag) is taken when it is built; a tap tests the row's
// live flag, so an entry unlocked by an ad applies on the next tap. A reward that arrives after the
// cell was disposed still unlocks the entry: the player has watched the video.
#include <string>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"
#include "scenes/studio_grid_enum.h"
#include "state/catalogue_records.h"

namespace engine {
class Button;
}

class StudioGridItem {
public:
    static constexpr const char* kTemplate = "prefabs/StudioGridItem";

    // Finds the button and the four images, hides the frame and both badges and drops the
    // listeners an earlier user of the pooled node left on its button.
    StudioGridItem(engine::Node* cell, int index);
    // The rows are the builder's (poses and faces) or the live action table's; they must outlive
    // the cell.
    StudioGridItem(RoleAnimationTable& row, engine::Node* cell, int index);
    StudioGridItem(PoseTable& row, engine::Node* cell, int index);
    StudioGridItem(FaceTable& row, engine::Node* cell, int index);
    StudioGridItem(const StudioGridItem&) = delete;
    StudioGridItem& operator=(const StudioGridItem&) = delete;

    // Shows or hides the selection frame.
    void SetSelectBG(bool active);

    StuioGridEnum Kind() const;
    engine::Node* Node() const { return mTrans.Get(); }

    int Index = 0;
    bool IsNew = false;
    bool IsUnlock = false;
    bool HasAdsTag = false;
    RoleAnimationTable* mActionData = nullptr;
    PoseTable* mPoseData = nullptr;
    FaceTable* mFaceData = nullptr;

    engine::NodeHandle mTrans, mIconImage, mSelectImage, mAdsImage, mNewTagImage;

private:
    engine::Button* selectedBtn() const;
    void setImagePara(const std::string& iconName, engine::Vec2 position, engine::Vec2 size);
    void setPlayerData(bool isUnlock, bool isNew);
    void bindClick(void (StudioGridItem::*handler)());

    void onActionClick();
    void onPoseClick();
    void onFaceClick();
    // The common end of a pick: 82 and 78 with the kind, this cell's frame, 79 with the index.
    void picked(StuioGridEnum kind);
    void showUnlocked();

    engine::Lifetime m_life;
};
