#pragma once
// One cell of the dress-up editor's item grid, a component of the cell node made from
// "prefabs/DressItem" (it lives as long as its node). An item cell shows a catalogue entry's
// thumbnail with its lock, colour and new badges; a tap wears an unlocked item or starts its unlock
// by a rewarded ad or gold. An action cell (an Anim row) shows its role action's icon; a tap plays
// the action or unlocks it by a rewarded ad. Cells are rebound in place when a tab switches.
//
// A grant is bound to the entry tapped, not to the cell: when the reward arrives the entry is granted
// even if the cell was rebound or destroyed meanwhile, and only a cell still showing it changes.
#include <map>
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

class DressItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/DressItem";

    // Binds (or rebinds) the cell on its node to an entry: thumbnail or action icon, lock state,
    // badges, and one click handler.
    void InitItem(engine::Node& node, DressItemData& entry);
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
    int Index() const { return m_index; }

    // The badge child of that name ("color", "ads", "gold", "new", "SelectBG", ...), looked up once
    // and again only when the remembered one is gone; nullptr when the template lacks it.
    engine::Node* Child(std::string_view name);

private:
    void ShowChild(std::string_view name, bool shown);
    engine::Image* ChildImage(std::string_view name);
    bool NewBadgeShown();
    void BindAction(RoleAnimationTable& action);
    static void RoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell);
    // Adds (add) or removes the action's new badge in the stored list.
    static void SaveNewStatus2(int id, bool add);
    static void MarkDressItem(const DressJsonObject& row);
    static void MarkRoleAnim(const RoleAnimationTable& action);
    // The cell on that node when it still shows the entry of that id; nullptr otherwise.
    static DressItem* StillShowing(const engine::NodeHandle& cell, int id);

    DressItemData* m_entry = nullptr;
    RoleAnimationTable* m_roleAnimData = nullptr;
    int m_index = 0;
    int m_clickListener = 0;
    std::map<std::string, engine::NodeHandle, std::less<>> m_children;
};
