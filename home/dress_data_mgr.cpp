/*
 * Turns the item table into catalogue entries grouped by category, checks the tables against each
 * other and writes ownership onto the entries and rows. DressDataNew starts the build on the first
 * catalogue access and passes in its own map, so the steps that follow the loop find the finished
 * entries there. The two unlock passes can run again later, because they only switch entries on
 * and never take ownership away.
 */
#include "home/dress_data_mgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/base/const_class.h"
#include "home/dress_data_new.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"

namespace {

// The catalogue is built once per game, so each fault is logged once.
void DataFault(const std::string& message) { engine::Log::Error("dress catalogue: " + message); }

} // namespace

void DressDataMgr::initDressData(std::map<int, DressItemData>& catalogue) {
    MakerCommonData& tables = MakerCommonData::Instance();
    DressDataNew& data = DressDataNew::Instance();
    std::vector<RoleAnimationTable*> actions;
    for (auto& [id, action] : tables.RoleAnimationTable) actions.push_back(&action);
    int position = 0;
    size_t animRows = 0;
    for (auto& [id, row] : tables.DressTableData) {
        RoleAnimationTable* action = nullptr;
        if (row.BigEquipTypeID == BigEquipType::Anim) {
            // Anim rows take actions by their order among Anim rows, not by id: with 3 actions,
            // five Anim rows get actions 0, 1, 2, 2, 2.
            if (!actions.empty()) action = actions[std::min(animRows, actions.size() - 1)];
            ++animRows;
        }
        // The position counts rows of all categories together, so an entry's index is its place in
        // the whole table and not within its tab.
        auto [entry, added] = catalogue.try_emplace(id, row, action, position++);
        // The groups keep plain pointers into the map. Inserting into a std::map moves no entry,
        // so they stay good while it grows, but erasing an entry would leave its group pointer
        // dangling.
        data.DressVerticalGroup[row.BigEquipTypeID].push_back(&entry->second);
    }
    if (animRows > 0 && actions.empty())
        DataFault(std::to_string(animRows) + " Anim rows but no role actions: the action tab is empty");
    // Both calls look entries up by id, so they have to wait until the loop has added every row.
    ReportDataFaults();
    InitUnlockItem();
}

void DressDataMgr::ReportDataFaults() {
    MakerCommonData& tables = MakerCommonData::Instance();
    DressDataNew& data = DressDataNew::Instance();
    // A DeleteID of 0 means the category has no default item, which is no fault.
    for (const auto& [category, path] : tables.DressPath)
        if (path.DeleteID != 0 && !data.DressAllGridItem.count(path.DeleteID))
            DataFault("the default item " + std::to_string(path.DeleteID) +
                                                                  " of category " + std::to_string(category) +
                                                                  " is not in the catalogue; it stays empty");
    const auto& prizes = GachaData::Instance().GachaTable;
    for (const auto& [id, row] : tables.DressTableData) {
        if (row.BigEquipTypeID == BigEquipType::Body && !tables.BodyColor.count(row.colorId))
            DataFault("the Body row " + std::to_string(id) + " names colour " +
                                                          std::to_string(row.colorId) + ", which total_color lacks");
        if (row.hasColor && !prizes.count(id))
            DataFault("the row " + std::to_string(id) +
                                                            " has colours but no capsule entry; its variants stay on");
    }
    const std::vector<int>& actions = GameData::Instance().DressActionID();
    // An empty action list counts as a fault only when some category is set to trigger dress
    // actions.
    if (actions.empty() && !GameData::Instance().DressAniBigType().empty())
        DataFault("\"dressActionID\" is empty or unreadable: no dress actions play");
    for (int action : actions)
        if (!tables.RoleAnimationTable.count(action))
            DataFault("\"dressActionID\" names action " + std::to_string(action) + ", which has no row");
}

void DressDataMgr::InitUnlockItem() {
    // Reads the member and not GetDressAllGridItem: with an empty item table the getter would
    // start the build again from inside itself.
    auto& catalogue = DressDataNew::Instance().DressAllGridItem;
    for (int id : GameData::Instance().GetDressItem()) {
        auto entry = catalogue.find(id);
        if (entry != catalogue.end()) entry->second.updateState(unlockType::unLock);
    }
    for (auto& [id, entry] : catalogue)
        if (entry.m_table->unlockType == unlockType::Suit) entry.updateState(unlockType::unLock);
}

void DressDataMgr::InitGachaUnlockItem() {
    auto& rows = MakerCommonData::Instance().DressTableData;
    // Sets the flag directly on the row instead of calling updateState, which would unlock the
    // item too. Ids without a row are skipped.
    for (int id : WQ::PrefsData::GetIntList(ConstClass::DressColorItem)) {
        auto row = rows.find(id);
        if (row != rows.end()) row->second.isActive = true;
    }
}
