/*
 * Decides what a tap or a saved choice does to the outfit, changing the character through the
 * entries and keeping the worn set beside it. A tap first clears its slot in the other categories,
 * then follows the same category rule as an entry worn from data. Entries are taken off while the
 * set still lists them, since OnDisSelect reads the set.
 */
#include "home/dress_item_mgr.h"

#include <string>
#include <vector>

#include "home/dress_data_new.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

void DressItemMgr::OnClickDressItem(DressItemData& entry) {
    // Stored before anything comes off, because OnDisSelect compares it with the worn back hair.
    dressItem = entry.ID();
    DressDataNew::WornSet& worn = DressDataNew::Instance().DressThumbItemDict;
    for (BigEquipType category : worn.Keys()) {
        // The entry's own category is left to ApplyCategoryRule, which needs the old holder to
        // tell a second tap from a replacement.
        if (category == entry.Category()) continue;
        DressDataNew::WornSlots& slots = *worn.Get(category);
        if (DressItemData** holder = slots.Get(entry.Slot())) {
            (*holder)->OnDisSelect();
            slots.Remove(entry.Slot());
        }
    }
    ApplyCategoryRule(entry, Replaced::TakenOff);
}

// An id already worn comes off here too, except in Body, because the same-id branch doesn't look
// at the replace mode.
void DressItemMgr::CreateByData(DressItemData& entry) { ApplyCategoryRule(entry, Replaced::OnlyForgotten); }

void DressItemMgr::ApplyCategoryRule(DressItemData& entry, Replaced replaced) {
    DressDataNew& data = DressDataNew::Instance();
    const BigEquipType category = entry.Category();
    const int slot = entry.Slot();
    DressDataNew::WornSlots* slots = data.DressThumbItemDict.Get(category);
    if (!slots) {
        data.DressThumbItemDict.Add(category);
        data.DressThumbItemDict.Get(category)->Add(slot, &entry);
        entry.OnSelect(true);
        return;
    }
    DressItemData* fallback = data.DefaultItem(category);
    if (DressItemData** holder = slots->Get(slot)) {
        DressItemData* current = *holder;
        if (current->ID() == entry.ID()) {
            // The same item tapped again comes off; an emptied category gets its default back.
            if (category == BigEquipType::Body) return;
            current->OnDisSelect();
            slots->Remove(slot);
            if (slots->Empty() && fallback) {
                fallback->OnSelect(true);
                slots->Add(slot, fallback);
            }
            return;
        }
        // OnlyForgotten skips just the take-off call; the slot is freed either way before the new
        // entry goes in.
        if (replaced == Replaced::TakenOff) current->OnDisSelect();
        slots->Remove(slot);
    } else if (fallback) {
        // The default comes off the character but stays listed in its own slot.
        fallback->OnDisSelect();
    }
    slots->Add(slot, &entry);
    entry.OnSelect(true);
}

void DressItemMgr::EditByData(int id) {
    if (SpineItem* character = SpineManager::Instance().DressRole.get()) character->WearOn(std::to_string(id));
}

void DressItemMgr::ClearByType(BigEquipType category) {
    DressDataNew& data = DressDataNew::Instance();
    DressDataNew::WornSlots* slots = data.DressThumbItemDict.Get(category);
    if (!slots || category == BigEquipType::Body) return;
    DressItemData* fallback = data.DefaultItem(category);
    // Copied first because the loop below removes and adds slots. Each take-off comes before the
    // default is worn, so a slot that already held the default ends with it worn again.
    std::vector<std::pair<int, DressItemData*>> snapshot;
    slots->ForEach([&](int slot, DressItemData* worn) { snapshot.emplace_back(slot, worn); });
    for (auto [slot, worn] : snapshot) {
        worn->OnDisSelect();
        slots->Remove(slot);
        if (fallback) {
            fallback->OnSelect(true);
            slots->Add(slot, fallback);
        }
    }
}

void DressItemMgr::ClearAll(bool clearBody) {
    DressDataNew::WornSet& worn = DressDataNew::Instance().DressThumbItemDict;
    for (BigEquipType category : worn.Keys()) {
        if (category == BigEquipType::Body && !clearBody) continue;
        DressDataNew::WornSlots& slots = *worn.Get(category);
        for (int slot : slots.Keys()) {
            (*slots.Get(slot))->OnDisSelect(); // a Body entry never comes off the character
            slots.Remove(slot);
        }
    }
}
