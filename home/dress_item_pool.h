#pragma once
// Keeps grid cells (nodes of "prefabs/DressItem" with their DressItem) between tab switches and
// openings of the editor: up to 100 wait parked under "DressItemPool", a node outside every panel.
#include "framework/base/single_ton.h"
#include "framework/widgets/base_game_object_pool.h"
#include "home/dress_item.h"

class DressItemPool : public SingleTon<DressItemPool> {
public:
    // Where cells in use go (the grid's content); kept until that node is gone.
    void SetParent(engine::Node& parent) { m_pool.setMtrans(parent); }
    // A cell bound to the entry: the oldest parked one, or a new one from the template. nullptr
    // (logged) without a template or a parent.
    DressItem* Get(DressItemData& entry);
    // Parks the cell (cleaned, hidden); destroys it when 100 already wait; ignores a parked one.
    void Remove(DressItem& cell);

    WQ::BaseGameObjectPool& Pool() { return m_pool; }
    ~DressItemPool();

private:
    friend class SingleTon<DressItemPool>;
    DressItemPool();
    WQ::BaseGameObjectPool m_pool{"DressItem"};
};

// The node that parks a pool's items: a new node named `name`, hidden, under the top of the panel
// layers (outside every panel), or nullptr when there are no panel layers.
engine::Node* MakePoolParkNode(const char* name);
