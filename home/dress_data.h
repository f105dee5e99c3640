#pragma once
// The older dress-up state holder, alive for the whole game: the legacy editor's collections, which
// hold cells rather than catalogue entries. Cells are held by their nodes' weak handles, so a
// destroyed cell reads as gone. The home screen's photo-mode and pose-drawer cell lists are
// StageCells' (stage/stage_cells.h), where the selection resets reach them.
#include <map>
#include <vector>

#include "engine/store/value_store.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "state/equip_types.h"
#include "state/rig/worn_id_map.h"

class DressData : public SingleTon<DressData> {
public:
    using Cell = engine::NodeHandle;

    std::map<BigEquipType, Cell> DressHorizontal;    // legacy editor: category tabs
    std::map<BigEquipType, Cell> DressVerticalGroup; // legacy editor: scroll lists
    BigEquipType currentOpenGroup = BigEquipType::Anim;
    std::map<int, Cell> DressAllGridItem;
    std::map<int, Cell> DressAllLockItem;
    std::map<BigEquipType, std::vector<int>> AllUnlockItem;
    WornMap<BigEquipType, WornMap<int, Cell>> DressThumbItemDict; // legacy editor's worn set
    std::map<int, Cell> DressColorDict;
    bool currentIsColor = false;
    std::vector<Cell> DressAllAnimItemList;
    std::map<BigEquipType, bool> DressSelectItemWithAnim; // categories holding rows with hasAnim
    bool IsRandomFrontHair = false;

    // The same AES settings as DressDataNew's (the partner screen's saves).
    static engine::ValueStoreSettings EncryptSettings();

private:
    friend class SingleTon<DressData>;
    DressData() = default;
};
