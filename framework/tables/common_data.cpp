/*
 * Fills the shared framework tables and then starts the game's own state. Init calls the function
 * stored by SetGameDataInit after the tables are loaded; without one it logs once and goes on.
 * That function is kept outside the singleton, so it can be set before a CommonData exists.
 */
#include "framework/tables/common_data.h"

#include "engine/core/log.h"
#include "framework/tables/table_manager.h"

namespace WQ {

namespace {

std::function<void()>& GameDataInit() {
    static std::function<void()> init;
    return init;
}

} // namespace

// Each name in AllowDurationPanelNames has its event in exitKey, so change the two together. The
// quit list differs from the focus list: it has AskPanel but lacks PhotoPanel and GetGoldPanel.
CommonData::CommonData()
    : AllowFocusPanelNames{"DressPanel", "RoomPanel",  "ShopPanel", "TaskPanel", "GachaPanel", "FriendPanel",
                           "ContactPanel", "PhotoPanel", "MakerPanel", "SetPanel", "AgePanel",  "GetGoldPanel"},
      AllowQuitPanelNames{"DressPanel", "RoomPanel", "ShopPanel", "TaskPanel", "GachaPanel", "FriendPanel",
                          "ContactPanel", "MakerPanel", "SetPanel", "AskPanel", "AgePanel"},
      AllowDurationPanelNames{"GachaPanel", "StudioPanel"},
      exitKey{{"GachaPanel", "capsuleexit"}, {"StudioPanel", "studioexit"}} {}

void CommonData::Init() {
    // Goes first so that the game's start finds the tables filled; if it throws, that start is not
    // reached.
    InitCommonTable();
    if (const auto& init = GameDataInit()) {
        init();
    } else {
        engine::Log::Once(engine::LogLevel::Info, "WQ.CommonData.GameDataInit",
                          "CommonData.Init: no game state registered yet; GameData.Init skipped");
    }
}

void CommonData::InitCommonTable() {
    TableManager::LoadTable("Table/default_language", LanguageTable);
    TableManager::LoadTable("Table/global", GlobalTable);
    TableManager::LoadTable("Table/Advertisement", AdvertisementTable);
}

const std::string& CommonData::GetGlobalParam(std::string_view name) const {
    auto found = GlobalTable.find(name);
    if (found == GlobalTable.end()) {
        throw TableError("Table/global", 0, "no global parameter \"" + std::string(name) + "\"");
    }
    // Refers into GlobalTable, so copy the text if it must outlive the entry.
    return found->second.param1;
}

void CommonData::SetGameDataInit(std::function<void()> init) { GameDataInit() = std::move(init); }

} // namespace WQ
