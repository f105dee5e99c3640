#pragma once
// Keeps palette cells (nodes of "prefabs/RoomItem" with their RoomItem) between tab switches and
// openings of the editor: up to 100 wait parked under "RoomItemPool", a node outside every panel.
// Cells in use go under the list content the open editor sets; they die with that editor.
#include "framework/base/single_ton.h"
#include "framework/widgets/base_game_object_pool.h"
#include "scenes/room_item.h"

class RoomItemPool : public SingleTon<RoomItemPool> {
public:
    // Where cells in use go (the list's content); kept until that node is gone.
    void SetParent(engine::Node& parent) { pool.setMtrans(parent); }
    // A cell bound to the row: the oldest parked one, or a new one from the template; nullptr
    // (logged) without a template or a parent.
    RoomItem* Get(RoomJsonObject& row);
    // Parks the cell (cleaned, hidden); destroys it when more than 100 already wait; ignores a
    // parked one.
    void Remove(RoomItem& cell);

    ~RoomItemPool();
    WQ::BaseGameObjectPool pool{"RoomItem"};

private:
    friend class SingleTon<RoomItemPool>;
    RoomItemPool();
};
