#pragma once
// One entry of the dress catalogue: a row of the item table (the shared row of
// MakerCommonData.DressTableData, never a copy, so ownership written here is what every reader of
// the table sees), whether it is still locked, and for an action row its role action.
//
// Entries live in DressDataNew.DressAllGridItem for the whole run; rows and actions live in the
// catalogue holder, which outlives them.
#include <string_view>

#include "state/catalogue_records.h"
#include "state/equip_types.h"

class SpineItem;

class DressItemData {
public:
    // An entry for row at table position `position`; action is the role action bound to an Anim
    // row, nullptr otherwise. Locked unless the row is active and of type unLock.
    DressItemData(DressJsonObject& row, RoleAnimationTable* action, int position);

    DressJsonObject* m_table; // the shared table row
    bool isLockItem = true;

    bool IsAnimObject() const { return m_roleAnimData != nullptr; }
    RoleAnimationTable* RoleAnimData() const { return m_roleAnimData; }
    int Index() const { return m_index; }
    int ID() const { return m_table->ID; }
    BigEquipType Category() const { return m_table->BigEquipTypeID; }
    int Slot() const { return m_table->SmallEquipType; }

    // Marks the row listed when the lock type is unLock; an active row then takes that type and the
    // entry unlocks. Only ever called with unLock.
    void updateState(unlockType lockType);
    // For an active row only: locked unless the lock type is unLock.
    void SetState(unlockType lockType);

    // Wears this entry on the character being dressed (SpineManager.DressRole): a Body row tints the
    // skin, any other row wears its skeleton; hair shows the colour bar, anything else hides it;
    // categories of "dressEffectType" start a dress action; PlayDressFx is raised. Without a
    // character only the events are raised. The argument is not used.
    void OnSelect(bool isSelect = true);
    // Takes this entry off the character being dressed (a Body row never comes off), with every
    // colour variant of a row that has them.
    void OnDisSelect();

    // The one-shot dress action: only while the track plays "Idle"; "Idle" loops again after it.
    static void SetSetAnimation(SpineItem& character, int track, std::string_view animationName);

private:
    RoleAnimationTable* m_roleAnimData = nullptr;
    int m_index = 0;
};
