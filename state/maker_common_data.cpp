/*
 * Fills the catalogue's tables and attachment lists at start-up and answers icon requests from
 * them. Init passes once through its guard to InitCommonTable, which loads the tables by position
 * in TableOrder and then calls InitSpineDressTable for the per-item JSON files. Icon requests run
 * from a dress id through its row and its category's path to a group and sprite name, which
 * GroupSprite hands to a lookup function shared by the whole program. That lookup has to be
 * registered before icons can appear, and the tables have to be loaded before ids can be resolved.
 */
#include "state/maker_common_data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/tables/common_data.h"
#include "framework/tables/table_manager.h"
#include "framework/tables/tools.h"
#include "state/gacha_data.h"
#include "state/partner_data.h"
#include "state/state_services.h"

namespace {

// A function-local static is built on first use, so registering a lookup works whatever the order
// of static initialisation. It starts as an empty function.
MakerCommonData::GroupSpriteLookup& Lookup() {
    static MakerCommonData::GroupSpriteLookup s_lookup;
    return s_lookup;
}

// Parses an attachment-list file; none when the text is not such an object.
std::optional<SpineJsonData> ParseSpineJson(const std::string& text, std::string* error) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object either, so the next test catches both cases.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    SpineJsonData data;
    auto id = json.find("ID");
    // The ID is optional: when it is absent or not an integer, the record keeps its default and is
    // still accepted.
    if (id != json.end() && id->is_number_integer()) data.ID = id->get<int>();
    auto list = json.find("attachList");
    if (list == json.end() || !list->is_array()) {
        *error = "no \"attachList\" array";
        return std::nullopt;
    }
    for (const auto& entry : *list) {
        // find is called only on objects; other entries get end() as a placeholder, and the test
        // below checks is_object first.
        auto slot = entry.is_object() ? entry.find("soltname") : entry.end();
        auto attach = entry.is_object() ? entry.find("attachname") : entry.end();
        if (!entry.is_object() || slot == entry.end() || attach == entry.end() || !slot->is_string() ||
            !attach->is_string()) {
            *error = "an \"attachList\" entry lacks the texts \"soltname\" and \"attachname\"";
            // One bad entry rejects the whole list, so an item never gets a partial set of slots.
            return std::nullopt;
        }
        data.attachList.push_back({slot->get<std::string>(), attach->get<std::string>()});
    }
    return data;
}

} // namespace

// Positions matter: InitCommonTable pairs each index with a container of a fixed row type, so
// inserting or moving a name means renumbering the calls there.
const std::vector<std::string_view>& MakerCommonData::TableOrder() {
    static const std::vector<std::string_view> s_order = {
        "Table/global",       "Table/deploy_dressup", "Table/filepath",      "Table/roomfilepath",
        "Table/total_color",  "Table/clashEquip",     "Table/deploy_gacha",  "Table/mission",
        "Table/attendance",   "Table/deploy_gold",    "Table/deploy_animation", "Table/deploy_partner",
        "Table/dialogue",     "Table/deploy_pose",    "Table/EffectPoint",   "Table/deploy_face",
        "Table/deploy_display", "Table/christmasSet", "Table/Sevenday_A",    "Table/deploy_room",
    };
    return s_order;
}

void MakerCommonData::Init() {
    if (m_inited) {
        engine::Log::Warning("MakerCommonData.Init runs once; a second call is ignored");
        return;
    }
    // Set before loading, so if a table throws, a later Init call is still ignored.
    m_inited = true;
    InitCommonTable();
}

void MakerCommonData::InitCommonTable() {
    using WQ::TableManager;
    const auto& order = TableOrder();
    TableManager::LoadTable(order[0], GlobalTable);
    TableManager::LoadTable(order[1], DressTableData);
    TableManager::LoadTable(order[2], DressPath);
    TableManager::LoadTable(order[3], RoomPath);
    TableManager::LoadTable(order[4], BodyColor);
    TableManager::LoadTable(order[5], ClashTable);
    TableManager::LoadTable(order[6], GachaData::Instance().GachaTable);
    TableManager::LoadTable(order[7], TaskTable);
    TableManager::LoadTable(order[8], SigninTable);
    TableManager::LoadTable(order[9], GoldShopTable);
    TableManager::LoadTable(order[10], RoleAnimationTable);
    TableManager::LoadTable(order[11], PartnerData::Instance().PartnerTable);
    TableManager::LoadTable(order[12], DialogueTable);
    TableManager::LoadTable(order[13], PoseTable);
    TableManager::LoadTable(order[14], DicEffectPoint);
    TableManager::LoadTable(order[15], FaceTable);
    TableManager::LoadTable(order[16], PlayerPicShareData);
    TableManager::LoadTable(order[17], ChristmasSetTable);
    TableManager::LoadTable(order[18], SevenDayAcfg);
    TableManager::LoadTable(order[19], RoomTableData);
    InitSpineDressTable();
}

void MakerCommonData::InitSpineDressTable() {
    const std::string base = StateServices::StreamingAssetsPath().string() + "/SpineDressJson/";
    const std::string listText = WQ::Tools::GetTextForStreamingAssets(base + "SpineFileList");
    SpineFileListData list;
    nlohmann::json json = nlohmann::json::parse(listText, nullptr, false);
    if (json.is_object()) {
        auto ids = json.find("fileList");
        if (ids != json.end() && ids->is_array()) {
            for (const auto& id : *ids) {
                if (id.is_number_integer()) list.fileList.push_back(id.get<int>());
                else engine::Log::Warning("SpineFileList holds an entry that is not an id; skipped");
            }
        }
    }
    // Unreadable text, a missing array and an array without integers all end up here as an empty
    // list.
    if (list.fileList.empty()) {
        engine::Log::Error("Spine Dress Json的文件列表集合为空");
        return;
    }
    for (int id : list.fileList) {
        const std::string key = std::to_string(id);
        // A repeated id is skipped before its file is read again.
        if (SpineJsonDataDict.count(key)) continue;
        const std::string text = WQ::Tools::GetTextForStreamingAssets(base + key);
        if (text.empty()) continue; // already logged by the reader
        std::string error;
        std::optional<SpineJsonData> data = ParseSpineJson(text, &error);
        if (!data) {
            engine::Log::Warning("attachment list " + base + key + " cannot be read: " + error);
            // A bad file costs only its own item; the remaining ids still load.
            continue;
        }
        SpineJsonDataDict.emplace(key, std::move(*data));
    }
}

std::pair<std::string, std::string> MakerCommonData::ThumbNameByID(int id) const {
    auto row = DressTableData.find(id);
    if (row == DressTableData.end()) throw std::out_of_range("dress id " + std::to_string(id) + " is not in the dress table");
    const int category = static_cast<int>(row->second.BigEquipTypeID);
    auto path = DressPath.find(category);
    if (path == DressPath.end()) {
        throw std::out_of_range("dress category " + std::to_string(category) + " is not in Table/filepath");
    }
    return {path->second.path, std::to_string(id)};
}

// The id is resolved first, so an unknown id throws even when no lookup is registered.
engine::SpritePtr MakerCommonData::GetThumbByID(int id) const {
    auto [group, name] = ThumbNameByID(id);
    return GroupSprite(group, name);
}

engine::SpritePtr MakerCommonData::GroupSprite(std::string_view group, std::string_view name) {
    // Calling an empty std::function would throw, hence this test.
    if (!Lookup()) {
        engine::Log::Once(engine::LogLevel::Warning, "MakerCommonData.GetThumbByID",
                          "no asset loader registered; dress icons are missing");
        return nullptr;
    }
    return Lookup()(group, name);
}

void MakerCommonData::SetGroupSpriteLookup(GroupSpriteLookup lookup) { Lookup() = std::move(lookup); }

void MakerCommonData::CountCreateOpening() {
    // From 0, the openings count 1, 2, 3; the third exceeds 2, resets the count and sets the flag,
    // so the next is the sixth. The flag is not cleared here.
    if (++CreateInsertNum > 2) {
        CreateInsertNum = 0;
        WQ::CommonData::Instance().canPlayInsert = true;
    }
}
