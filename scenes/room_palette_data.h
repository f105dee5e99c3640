#pragma once
// The scene editor's palette state beside RoomData's rows and open tab: the list, the cells on
// show, the tabs and the chosen background cell. It lives exactly as long as RoomData: the editor
// drops both when it is destroyed, so every editor starts with tab 1 and fresh tabs.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "scenes/room_vertical_item.h"
#include "state/equip_types.h"

class RoomPaletteData : public SingleTon<RoomPaletteData> {
public:
    // The palette list of the open editor.
    std::unique_ptr<RoomVerticalItem> RoomVerticalGroup;
    // The cells on show, in row order (nodes of "prefabs/RoomItem" with their RoomItem).
    std::vector<engine::NodeHandle> TargetRoomList;
    // The tabs by category (nodes of "prefabs/RoomSelectItem" with their RoomHorizontalItem).
    std::map<RoomMoveType, engine::NodeHandle> RoomHorizontal;
    // Registries of cells by id; nothing fills them.
    std::map<int, engine::NodeHandle> RoomAllGridItem;
    std::map<int, engine::NodeHandle> RoomAllGridLockItem;
    // The background cell shown as chosen.
    engine::NodeHandle CurrentSelectBGGrid;

private:
    friend class SingleTon<RoomPaletteData>;
    RoomPaletteData() = default;
};
