#pragma once
// Uses an owned palette row: a background becomes the editor's, anything else becomes a new scene
// object on the editor's "Content", placed at the next stagger position and selected.
#include "framework/base/single_ton.h"
#include "stage/room_move_item.h"

class RoomItem;

class RoomItemMgr : public SingleTon<RoomItemMgr> {
public:
    // Nothing while no editor is open or the cell has no row.
    void OnClickRoomItem(RoomItem& cell);
    // Makes a new object the selected one: the previous selection's frame goes, the new object is
    // pressed (frame shown, a word becomes the colour target, the change announced).
    void NewItem(RoomMoveItem& item);

private:
    friend class SingleTon<RoomItemMgr>;
    RoomItemMgr() = default;
};
