#pragma once
// What the home screen's photo mode, watch mode, pose drawer and photo-mode pickers need of the home
// panel. MakerPanel implements it; tests use a fake. The photo classes take the host by reference and
// must not outlive it; everything they start later (captures, the watch timer, the gallery answer,
// waits for the share panel) is bound to their own lifetime, so a destroyed home is skipped.
//
// Nodes the photo classes find under ScreenRoot() by path:
//   "UI", "BG" (its child "PickUpPhoto" is the gallery backdrop),
//   "ScreenPanel" (the instance of "Panel/MakerScreenPanel", renamed) with "Return", "Share",
//     "ScreenShoot", "RectPattern/Icon" (+ "23", "11"), "PickUp", "Slide/Text", "PhotoSetPanel" (+
//     "Delete", "Mirror", "Rotate"), "MaskPanel/rectT" and the picker "PoseVerticalGroup",
//   "UI/Vertical/PoseVerticalGroup/Viewport/Content" (the pose drawer: the instance of
//     "Panel/MakerPoseVerticalGroup" under "UI/Vertical", renamed "PoseVerticalGroup"),
//   watch mode: "UI/Vertical" (its image), "UI/Vertical/WatchBtnOn", "WatchBtnOff", "PhotoBtn",
//     "SetButton", "LockBG", "RoleVerticalGroup", "BgVerticalGroup", "Tabbar", "UI/FuncBtns",
//     "UI/MainBtn".
// A missing node is logged once and its step skipped. MakerPhotoMode::InitScreen wires the photo
// buttons and the three watch-mode buttons. Watch mode and the pose drawer switch nodes' active
// flags; the drawer's tabs show and hide the card groups through their canvas groups, so the two
// never undo each other.
#include <string_view>

#include "framework/panels/panel_args.h"

namespace engine {
class Node;
class Routines;
} // namespace engine

class RoleAnimationTable;

class MakerScreenHost {
public:
    virtual ~MakerScreenHost() = default;

    // The home panel's root node.
    virtual engine::Node& ScreenRoot() = 0;
    // The routine host for captures and timers (the launcher's).
    virtual engine::Routines& ScreenRoutines() = 0;

    // Opens a panel by type name through the panel controller; false when it did not open (unknown
    // type, wrong arguments, failed build).
    virtual bool OpenPanel(std::string_view typeName, const WQ::PanelPara& para) = 0;
    // Whether a panel of that type name is open (shown or behind the loading screen).
    virtual bool IsPanelOpen(std::string_view typeName) const = 0;

    // The ad banner (WQ.IAds ShowBanner with 1 / HideBanner).
    virtual void SetBannerShown(bool shown) = 0;
    // The toast with the text of that id.
    virtual void ShowToastText(int textId) = 0;
    // The storage permission for saving photos (WQ.GameLanuch.HasUserAuthorizedPermission): false
    // when missing, and then it has been asked for.
    virtual bool HasStoragePermission() = 0;
    // Hides the tutorial panel when the tutorial is on and its panel is shown.
    virtual void HideGuidePanel() = 0;

    // The drawer flag `_close` and the drawer toggle `FlexAnim` of the home screen.
    virtual bool DrawerClosed() const = 0;
    virtual void FlexAnim() = 0;

    // Binds a photo-mode action cell: the cell node was made from "prefabs/DressItem"; the home
    // screen binds its DressItem to the action at that list position (DressItem::InitItem).
    virtual void BindActionCell(engine::Node& cell, RoleAnimationTable& action, int index) = 0;
};
