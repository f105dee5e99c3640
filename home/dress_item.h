#pragma once
// One cell of the dress-up editor's item grid, a component of the cell node made from
// "prefabs/DressItem" (it lives as long as its node). An item cell shows a catalogue entry's
// thumbnail with its lock, colour and new badges; a tap wears an unlocked item or starts its unlock
// by a rewarded ad or gold. An action cell (an Anim row) shows its role action's icon; a tap plays
// the action or unlocks it by a rewarded ad. Cells are rebound in place when a tab switches.
//
// A grant is bound to the entry tapped, not to the cell: when the reward arrives the entry is granted
// even if the cell was rebound or destroyed meanwhile, and only a cell still showing it changes.
//
// The same cell serves the home screen's photo mode, bound to a role action and a list position:
// a tap plays the action in a loop (action, idle, idle, ...) on the selected scene character until
// SlideData.IsStopRoleAnim is set, and frames that cell alone among StageCells'
// ScreenActionItemList; a locked action is unlocked by a rewarded ad and played on the next tap.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "home/dress_item_data.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class SpineItem;
class ActionCell;

class DressItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/DressItem";

    // Binds (or rebinds) the cell on its node to an entry: thumbnail or action icon, lock state,
    // badges, and one click handler.
    void InitItem(engine::Node& node, DressItemData& entry);
    // Binds a photo-mode cell to a role action (a shared row of the catalogue holder) at a list
    // position given by the home screen.
    void InitItem(engine::Node& node, RoleAnimationTable& action, int index);
    // The photo-mode look: true shows the action icon, the ad badge and the new badge of the second
    // action list; false those of the first list (nothing uses it).
    void SetDressItemStatus(bool secondList);
    // The photo-mode tap: plays the action on the selected scene character, or asks for the ad.
    void OnSceenShotActionClick();
    void PlayRewardsOnScreenShot();
    // Starts the action loop on the character; nothing when it is null.
    void PlayRoleAnimOnScreenshot(SpineItem* character);
    // Resets a character between steps of the loop (pose, tracks, outfit, colours, face).
    static void ClearSpineAnim(SpineItem& character);
    // The cell as the selection resets and the slide editor see it; expires with the cell. The home
    // screen keeps it in StageCells' ScreenActionItemList.
    std::weak_ptr<ActionCell> AsActionCell();
    // Unlocks an action as its rewarded ad does (new badge, unlocked list, analytics), without the
    // reward popup; a cell of the open tab or of the photo mode showing it drops its ad badge.
    static void UnlockRoleAnim(RoleAnimationTable& action);
    // Adds (add, unless the id is already in the unlocked-action list, which then removes it) or
    // removes the action's new badge in HasNewIconRoleAnimList2 and stores the list under
    // "RoleAnimNewKey2", encrypted.
    static void SaveNewStatus2(int id, bool add);
    // The lock look: locked shows the Ads or Gold badge of the row's type; unlocked clears the
    // entry's lock too.
    void SetState(bool locked);
    // Shows or hides the cell node.
    void Active(bool shown);
    // Taps of an item cell and of an action cell.
    void OnClickItem();
    void OnClickAnimItemBtn2();
    // The grant after a rewarded ad or a gold payment for an entry tapped on `cell`.
    static void CallBack(DressItemData& entry, engine::NodeHandle cell);
    // The worn frame: shown when the character being dressed wears the row's id.
    void checkSelectState();
    void SetSelectBG(bool shown);
    // Back to an empty look for the pool.
    void Clean();
    // Plays the bound action once on the character, then "Idle" looped.
    void PlayRoleAnim(SpineItem& character);
    // The thumbnail of a dress id (its category's sprite group); nullptr for an id without one.
    static engine::SpritePtr Thumbnail(int id);

    // The bound entry; nullptr before the first bind.
    DressItemData* Entry() const { return m_entry; }
    DressJsonObject* m_table = nullptr;
    bool isLockItem = true;
    RoleAnimationTable* RoleAnimData() const { return m_roleAnimData; }
    bool IsAnimObject() const { return m_roleAnimData != nullptr; }
    // Bound by the photo-mode form of InitItem.
    bool IsScreenShotCell() const { return m_screenShot; }
    int Index() const { return m_index; }

    // The badge child of that name ("color", "ads", "gold", "new", "SelectBG", ...), looked up once
    // and again only when the remembered one is gone; nullptr when the template lacks it.
    engine::Node* Child(std::string_view name);

private:
    void ShowChild(std::string_view name, bool shown);
    // Adds the one click handler of the cell, dispatching by its binding.
    void ListenToClicks();
    engine::Image* ChildImage(std::string_view name);
    bool NewBadgeShown();
    void BindAction(RoleAnimationTable& action);
    static void RoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell);
    static void ScreenRoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell);
    // The unlock shared by both ad callbacks and UnlockRoleAnim.
    static void UnlockAction(RoleAnimationTable& action);
    // A grid action cell's look once its action is unlocked: new badge, no ad badge.
    void ShowActionUnlocked();
    // Frames this photo-mode cell and clears the frames of the others.
    void FrameScreenShotCell();
    // The action cell on that node when it still shows the action; nullptr otherwise.
    static DressItem* StillShowingAction(const engine::NodeHandle& cell, const RoleAnimationTable& action);
    static void MarkDressItem(const DressJsonObject& row);
    static void MarkRoleAnim(const RoleAnimationTable& action);
    // The cell on that node when it still shows the entry of that id; nullptr otherwise.
    static DressItem* StillShowing(const engine::NodeHandle& cell, int id);

    DressItemData* m_entry = nullptr;
    RoleAnimationTable* m_roleAnimData = nullptr;
    int m_index = 0;
    int m_clickListener = 0;
    bool m_screenShot = false;
    std::shared_ptr<ActionCell> m_actionCell;
    std::map<std::string, engine::NodeHandle, std::less<>> m_children;
};
