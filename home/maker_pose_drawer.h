#pragma once
// The home screen's picker cells for placed characters: the home pose drawer
// ("UI/Vertical/PoseVerticalGroup", pose cells shown from a character's pose button) and the
// photo-mode picker ("ScreenPanel/PoseVerticalGroup", a sliding panel with action, pose and face
// tabs). It builds, orders, refreshes and shows the cells; what a tap does belongs to the cells.
//
// The cells go into the stage layer's shared lists (StageCells), which the selection resets and the
// slide editor read; the drawer empties them when it is destroyed.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/tween/tween.h"
#include "engine/ui/node.h"

class MakerScreenHost;
class PoseItem;
class RoleAnimationTable;
class ScreenActionCell;

class MakerPoseDrawer {
public:
    static constexpr float kOpenX = -373;
    static constexpr float kClosedX = 600;
    static constexpr double kMoveAnimDuration = 0.25;

    explicit MakerPoseDrawer(MakerScreenHost& host);
    ~MakerPoseDrawer();
    MakerPoseDrawer(const MakerPoseDrawer&) = delete;
    MakerPoseDrawer& operator=(const MakerPoseDrawer&) = delete;

    // Building, in the home screen's order: the drawer's pose cells; the picker's nodes and tabs;
    // its action, pose and face cells; then the three sorts.
    void InitPoseGrid();
    void InitAnim();
    void CreateActionItems();
    void CreatePoseItems();
    void CreateFaceItems();
    void SortActionItems();
    void SortPoseItems(bool isInScreen);
    void SortFaceItems();

    // Re-reads the pose rows' locks and new badges into the photo-mode cells (true) or the drawer's.
    void RefreshPoseItemUI(bool isScreenShotPanel);
    // Frames the pose cell of the selected character's last applied pose; EventType.UpdateRoleSelectBg.
    void updateRoleSelectBg();
    // EventType.ShowPoseVerticalPanel (isRoleItem, isClickPose; the second is not used).
    void ShowPoseVerticalPanel(bool isRoleItem, bool isClickPose);

    // Slides the photo-mode picker in or out.
    void ShowVerticalGroupAnim(bool isOpen);
    // Shows tab btnIndex (0 actions, 1 poses, 2 faces).
    void ShowSelectedBg(int btnIndex);
    void OnActionBtnClick() { ShowSelectedBg(0); }
    void OnPoseBtnClick() { ShowSelectedBg(1); }
    void OnFaceBtnClick() { ShowSelectedBg(2); }
    void OnCloseBtnClick() { ShowVerticalGroupAnim(false); }

    bool isShowVerticalGroupAnim = false;
    int ParentBtnIndex() const { return mParentBtnIndex; }
    // The photo-mode action and pose contents (MakerPanel.GlobalActionParent / GlobalPoseParent).
    engine::Node* GlobalActionParent() const { return mActionParent.Get(); }
    engine::Node* GlobalPoseParent() const { return mPoseParent.Get(); }
    // The home pose drawer node; nullptr when the template lacks it.
    engine::Node* PoseVerticalGroup() const { return mPoseVerticalGroup.Get(); }
    engine::Node* Picker() const { return mUIParent.Get(); }

private:
    engine::Node* MakeCell(const char* prefab, engine::Node* parent);
    bool DrawerShown() const;
    void ShowDrawer(bool shown);

    MakerScreenHost& m_host;
    engine::NodeHandle mPoseContent; // the drawer's grid
    engine::NodeHandle mPoseVerticalGroup;
    engine::NodeHandle mUIParent;
    engine::NodeHandle mActionParent, mPoseParent, mFaceParent;
    std::array<engine::NodeHandle, 6> mAllBtnGos;
    std::array<engine::NodeHandle, 3> mAllParents;
    int mParentBtnIndex = 0;
    std::vector<std::shared_ptr<ScreenActionCell>> m_actionCells;
    engine::Tween m_slide;
    engine::Lifetime m_life;
};
