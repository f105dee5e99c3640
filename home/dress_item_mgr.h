#pragma once
// The wear rules: keeps the character being dressed and the worn set (DressDataNew.
// DressThumbItemDict) in step. One item per slot number across all categories; a tap wears,
// replaces or takes off; a category with a default item gets it back when emptied.
#include <functional>

#include "framework/base/single_ton.h"
#include "home/dress_item_data.h"
#include "state/equip_types.h"

class DressItemMgr : public SingleTon<DressItemMgr> {
public:
    // Dress id of the item cell tapped last; 0 before the first tap. It stays set after the editor
    // closes, until the next tap.
    int dressItem = 0;

    // A tap on an unlocked item: items of other categories in its slot come off and leave the worn
    // set; then the category rule (wear, take off the same item again, or replace).
    void OnClickDressItem(DressItemData& entry);
    // Wears an entry from data (defaults of a new character, the saved selection): the category rule
    // only, and an entry it replaces leaves the worn set without being taken off.
    void CreateByData(DressItemData& entry);
    // Wears the id on the character without touching the worn set (saved ids, colour variants).
    void EditByData(int id);
    // Empties a category (its default item comes back in every slot it held); Body stays.
    void ClearByType(BigEquipType category);
    // Takes off and forgets every worn entry; Body entries only with clearBody (and never taken off).
    void ClearAll(bool clearBody);

    // Hides the hair colour bar; the editor sets what does it while its bar exists.
    void SetColorBarHider(std::function<void()> hide) { m_hideColorBar = std::move(hide); }
    void HideColorBar() const {
        if (m_hideColorBar) m_hideColorBar();
    }

private:
    friend class SingleTon<DressItemMgr>;
    DressItemMgr() = default;

    enum class Replaced { TakenOff, OnlyForgotten };
    void ApplyCategoryRule(DressItemData& entry, Replaced replaced);

    std::function<void()> m_hideColorBar;
};
