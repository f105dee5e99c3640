/*
 * Carries out one catalogue entry's part in dressing: works out its lock from the row, puts its
 * skeleton or skin tint on the character being dressed, and takes it off again. updateState writes
 * to the shared row, while SetState touches this entry alone. The worn set is only read here;
 * DressItemMgr changes it around these calls, and the back hair check depends on that order. A
 * missing character, colour or action row skips its own step and lets the rest run.
 */
#include "home/dress_item_data.h"

#include <string>

#include "engine/core/random.h"
#include "framework/events/event_center.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/home_services.h"
#include "state/event_keys.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

bool IsHair(BigEquipType category) { return category == BigEquipType::FrontHair || category == BigEquipType::BackHair; }

SpineItem* DressRole() { return SpineManager::Instance().DressRole.get(); }

// A random action of "dressActionID" on track 0. Ids without a row were logged when the catalogue
// was built; such a draw plays nothing.
void PlayDressAction(SpineItem& character) {
    const std::vector<int>& actions = GameData::Instance().DressActionID();
    if (actions.empty()) return;
    // The draw is used as an index, so Range must stay below its upper bound: three ids give 0 to
    // 2.
    const int id = actions[static_cast<size_t>(HomeServices::Cosmetic().Range(0, static_cast<int>(actions.size())))];
    const auto& table = MakerCommonData::Instance().RoleAnimationTable;
    auto action = table.find(id);
    if (action != table.end()) DressItemData::SetSetAnimation(character, 0, action->second.aminName);
}

} // namespace

DressItemData::DressItemData(DressJsonObject& row, RoleAnimationTable* action, int position)
    : m_table(&row), m_index(position) {
    // An inactive row keeps the default lock even when its type is unLock.
    if (row.isActive) isLockItem = row.unlockType != unlockType::unLock;
    if (action) {
        m_roleAnimData = action;
        if (GameData::Instance().UnlockAllRoleAnimItem()) action->isUnlock = true;
    }
}

void DressItemData::updateState(unlockType lockType) {
    // Set first because it gates the rest: any other type only makes the row inactive and leaves
    // its type and this entry's lock as they were.
    m_table->isActive = lockType == unlockType::unLock;
    if (m_table->isActive) {
        m_table->unlockType = lockType;
        isLockItem = lockType != unlockType::unLock;
    }
}

void DressItemData::SetState(unlockType lockType) {
    if (m_table->isActive) isLockItem = lockType != unlockType::unLock;
}

void DressItemData::OnSelect(bool) {
    const BigEquipType category = Category();
    SpineItem* character = DressRole();
    if (character) {
        if (category == BigEquipType::Body) {
            const auto& colours = MakerCommonData::Instance().BodyColor;
            auto colour = colours.find(m_table->colorId);
            // A Body row without its colour was logged when the catalogue was built: no tint then.
            if (colour != colours.end()) character->SetBodyColorID(colour->second.colorLabel);
        } else {
            character->WearOn(std::to_string(ID()));
        }
    }
    if (IsHair(category))
        WQ::EventCenter::Broadcast<EventType::PopColorPanel>();
    else
        DressItemMgr::Instance().HideColorBar();
    const std::vector<BigEquipType>& effectCategories = GameData::Instance().DressAniBigType();
    if (character && std::find(effectCategories.begin(), effectCategories.end(), category) != effectCategories.end())
        PlayDressAction(*character);
    WQ::EventCenter::Broadcast<EventType::PlayDressFx>(category);
}

void DressItemData::OnDisSelect() {
    const BigEquipType category = Category();
    if (category == BigEquipType::Body) return;
    // Runs before the character check, so the bar can hide even when nobody is being dressed. The
    // worn set must still list the item coming off: tapping worn back hair 7 again finds 7 and
    // hides the bar, while tapping 8 finds 7 and leaves the bar alone.
    if (category == BigEquipType::BackHair) {
        if (auto* backHair = DressDataNew::Instance().DressThumbItemDict.Get(BigEquipType::BackHair)) {
            const int tapped = DressItemMgr::Instance().dressItem;
            bool hide = false;
            backHair->ForEach([&](int, DressItemData* worn) { hide = hide || tapped == 0 || worn->ID() == tapped; });
            if (hide) DressItemMgr::Instance().HideColorBar();
        }
    }
    SpineItem* character = DressRole();
    if (!character) return;
    // The character may be wearing a colour variant instead of the base id, and the entry doesn't
    // record which, so each variant in the group is taken off before the base id.
    if (m_table->hasColor) {
        // A hasColor row without a capsule entry was logged when the catalogue was built.
        const auto& prizes = GachaData::Instance().GachaTable;
        auto prize = prizes.find(ID());
        if (prize != prizes.end())
            for (const GachaGroup& variant : prize->second.group) character->TakeOff(std::to_string(variant.spineID));
    }
    character->TakeOff(std::to_string(ID()));
}

void DressItemData::SetSetAnimation(SpineItem& character, int track, std::string_view animationName) {
    SpineItem::SetAnimation(character, track, animationName);
}
