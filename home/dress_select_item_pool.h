#pragma once
// Keeps the editor's category tabs (nodes of "prefabs/DressSelectItem" with their DressSelectItem)
// for the whole game, parked under "DressSelectItemPool" (outside every panel) between openings,
// so opening the editor again makes no new tabs.
#include "framework/base/single_ton.h"
#include "framework/widgets/base_game_object_pool.h"
#include "home/dress_select_item.h"

class DressSelectItemPool : public SingleTon<DressSelectItemPool> {
public:
    // Where tabs in use go (the tab bar); kept until that node is gone.
    void SetParent(engine::Node& parent) { pool.setMtrans(parent); }
    // A tab set up for the category (scale 1): the oldest parked one, or a new one. nullptr
    // (logged) without a template or a parent.
    DressSelectItem* Get(BigEquipType category);
    // Parks the tab (cleaned, hidden); destroys it when 100 already wait; ignores a parked one.
    void Remove(DressSelectItem& tab);

    WQ::BaseGameObjectPool pool{"DressSelectItem"};
    ~DressSelectItemPool();

private:
    friend class SingleTon<DressSelectItemPool>;
    DressSelectItemPool();
};
