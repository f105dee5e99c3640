/*
 * Keeps the player's currencies, unlock lists, settings and counters in the preferences, and the
 * pose and face unlocks and tutorial tags in the value store. Some integers are also held in
 * members, where -1 means not read yet; the id lists are fetched again on each call. Setters that
 * announce a change store it first and broadcast afterwards, so a listener reading back gets the
 * new value. Start amounts and thresholds come from the catalogue's global table, which has to be
 * loaded before a getter caches one. The badge lists are snapshots, renewed by their own Init
 * methods and not by the setters.
 */
#include "state/game_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/store/value_store.h"
#include "framework/config/common_config.h"
#include "framework/tables/common_data.h"
#include "framework/base/const_class.h"
#include "framework/base/current_bundle_version.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/events/frame_event_type.h"
#include "framework/platform/services.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"
#include "state/state_services.h"

using WQ::PrefsData;

namespace {

// One hook shared by the whole program rather than one per GameData. The static is built on first
// use, so registering it does not depend on the order in which globals are constructed.
std::function<void(int)>& GoldSpentHook() {
    static std::function<void(int)> s_hook;
    return s_hook;
}

// Accepts a text only when all of it is one decimal number that fits an int: "12" and "-3" parse,
// while "", " 12", "+12", "12a" and an overflowing number give none. No exception is thrown, so
// callers choose their own fallback.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The global parameter's text, or none after logging.
std::optional<std::string> GlobalParam(std::string_view name) {
    const auto& table = MakerCommonData::Instance().GlobalTable;
    auto found = table.find(name);
    if (found == table.end()) {
        // The log key contains the name, so each missing parameter is reported once however often
        // it is asked for.
        engine::Log::Once(engine::LogLevel::Error, "GameData.Global." + std::string(name),
                          "Table/global has no \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return found->second.param1;
}

// The '#'-separated numbers of a global parameter; parts that are not numbers are logged and skipped.
std::vector<int> GlobalIntList(std::string_view name) {
    // Order and duplicates are kept: "3#x#7" gives {3, 7} and logs "x". An empty part between two
    // separators is logged as well, but a trailing one is not, because nothing is left to parse
    // once it is cut off. A missing parameter gives an empty list.
    std::vector<int> values;
    std::optional<std::string> text = GlobalParam(name);
    if (!text) return values;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t hash = rest.find('#');
        std::string_view part = rest.substr(0, hash);
        if (std::optional<int> v = ParseInt(part)) values.push_back(*v);
        else engine::Log::Error("Table/global \"" + std::string(name) + "\" holds \"" + std::string(part) + "\", not a number");
        if (hash == std::string_view::npos) break;
        rest.remove_prefix(hash + 1);
    }
    return values;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Returns one of two maps by reference. With no store, nothing saved or an unreadable value it is
// the catalogue's own table, so a caller's edits then change the catalogue; otherwise it is
// `loaded`, the table with the saved flags laid over it. A successful load clears and refills
// `loaded`, so pointers to its rows must not be kept across calls. `damaged` tells the caller that
// a stored value exists but could not be used.
template <class Row>
std::map<int, Row>& LoadUnlockDict(std::string_view key, std::map<int, Row>& table, std::map<int, Row>& loaded,
                                   bool& damaged) {
    damaged = false;
    engine::ValueStore* store = StateServices::ValueStore("the pose and face unlocks");
    if (!store || !store->Exists(key)) return table;
    engine::ValueLoadResult result = store->Load(key, store->EncryptedSettings());
    if (!result.Ok() || !result.value.is_object()) {
        engine::Log::Once(engine::LogLevel::Error, "GameData.UnlockDict." + std::string(key),
                          "value \"" + std::string(key) + "\" cannot be read (" +
                              (result.error.empty() ? std::string("not a map") : result.error) +
                              "); the table's flags are shown and the stored value is kept");
        damaged = true;
        return table;
    }
    loaded.clear();
    // The table decides which ids exist: a stored id it no longer has is dropped, and a new row
    // appears with the table's own flags. Only the two flags come from the store, so changes to
    // the other columns in the table still reach players with old saves.
    for (const auto& [id, row] : table) {
        Row merged = row;
        auto stored = result.value.find(std::to_string(id));
        if (stored != result.value.end() && stored->is_object()) {
            auto isUnlock = stored->find("isUnlock");
            auto isNew = stored->find("isNew");
            if (isUnlock != stored->end() && isUnlock->is_boolean()) merged.isUnlock = isUnlock->template get<bool>();
            if (isNew != stored->end() && isNew->is_boolean()) merged.isNew = isNew->template get<bool>();
        }
        loaded.emplace(id, std::move(merged));
    }
    return loaded;
}

// Writes whole rows, keyed by the id as text because JSON object keys are strings; LoadUnlockDict
// looks them up by the same text. The settings must match those used for loading, or the value
// could not be read back.
template <class Row>
void SaveUnlockDict(std::string_view key, const std::map<int, Row>& dict) {
    engine::ValueStore* store = StateServices::ValueStore("the pose and face unlocks");
    if (!store) return;
    engine::ValueJson value = engine::ValueJson::object();
    for (const auto& [id, row] : dict) value[std::to_string(id)] = row.ToJson();
    store->Save(key, value, store->EncryptedSettings());
}

} // namespace

GameData::GameData() {
    UnlockBigType = {BigEquipType::Brow, BigEquipType::Mouth, BigEquipType::Dress,
                     BigEquipType::FaceDress, BigEquipType::HeadDress, BigEquipType::Package};
    UnlockBgBigType = {RoomMoveType::swimmingPool, RoomMoveType::pitch, RoomMoveType::basketballHall,
                       RoomMoveType::Infirmary};
}

// Without a device it returns early and both AndroidClass and the bundle version keep their
// earlier values. AndroidClass only borrows the device's object, so it must not be used after the
// device is gone.
void GameData::Init() {
    engine::Device* device = WQ::Services::Device("GameData.Init");
    if (!device) return;
    AndroidClass = &device->AppNative();
    CurrentBundleVersion::version = AndroidClass->GetVersionCode();
}

// -1 marks a cache that was never filled, so it cannot serve as a cached value: a stored -1 is
// fetched again on each call. A default is remembered in the cache but not written to the
// preferences by this method.
int GameData::CachedGet(int& cache, std::string_view key, int defaultValue) {
    if (cache == -1) cache = PrefsData::GetInt(key, defaultValue);
    return cache;
}

// Works without an earlier read, since it overwrites the cache whatever it holds. A change made to
// the same key directly through PrefsData would not be seen by a cache that is already filled.
void GameData::CachedSet(int& cache, std::string_view key, int value) {
    cache = value;
    PrefsData::SetInt(key, value);
}

// ---- Currencies ----

int GameData::Gold() {
    if (m_gold != -1) return m_gold;
    // The table's start amount is passed only as the default for a player without a saved balance.
    // The first result is cached, so if the global table is not loaded by then, such a player gets
    // 0 until the balance is next set.
    int initial = 0;
    if (std::optional<std::string> text = GlobalParam("InitialCoinsNumber")) {
        if (std::optional<int> v = ParseInt(*text)) initial = *v;
        else engine::Log::Error("Table/global \"InitialCoinsNumber\" is not a number; gold starts at 0");
    }
    return CachedGet(m_gold, ConstClass::Gold, initial);
}

// A negative amount becomes 0, and the clamping comes first so that the hook reports what was
// really taken: from 50, Gold(-30) reports 50 spent and stores 0.
void GameData::Gold(int value) {
    value = std::max(value, 0);
    const int previous = Gold();
    // Runs only on a decrease and before the new balance is stored, so a hook that calls Gold()
    // still sees the old amount. Going from 200 to 120 passes 80.
    if (previous > value && GoldSpentHook()) GoldSpentHook()(previous - value);
    CachedSet(m_gold, ConstClass::Gold, value);
    WQ::EventCenter::Broadcast<EventType::OnGoldChange>(value);
}

// Leaf and Pigment follow the same pattern as gold but start at 0 without a table lookup and have
// no spending hook. The event carries the clamped amount, so Leaf(-5) stores and announces 0.
int GameData::Leaf() { return CachedGet(m_leaf, ConstClass::Leaf, 0); }
void GameData::Leaf(int value) {
    value = std::max(value, 0);
    CachedSet(m_leaf, ConstClass::Leaf, value);
    WQ::EventCenter::Broadcast<EventType::OnLeafChange>(value);
}

int GameData::Pigment() { return CachedGet(m_pigment, ConstClass::Pigment, 0); }
void GameData::Pigment(int value) {
    value = std::max(value, 0);
    CachedSet(m_pigment, ConstClass::Pigment, value);
    WQ::EventCenter::Broadcast<EventType::OnPigmentChange>(value);
}

// Replaces the hook set before it. An empty function switches the reporting off, as the gold
// setter tests the hook before calling it.
void GameData::SetGoldSpentHook(std::function<void(int)> hook) { GoldSpentHook() = std::move(hook); }

// ---- Lists ----

void GameData::SetDressItem(int id) { PrefsData::SetIntList(ConstClass::DressItem, id); }
std::vector<int> GameData::GetDressItem() { return PrefsData::GetIntList(ConstClass::DressItem); }

// A colour variant is also entered in the new-item list, so the next InitDressShowNewData can give
// it a badge. SetDressItem does not do this; its callers have to call SetNewGetDressItem
// themselves when they want one.
void GameData::SetDressColorItem(int id) {
    PrefsData::SetIntList(ConstClass::DressColorItem, id);
    SetNewGetDressItem(id);
}

// Rebuilds ColorList from the preferences on each call and returns that member, so an iterator
// kept from an earlier call is invalid. AllColor keeps the stored order and repeats, while the map
// sorts and merges them: 9, 7, 7 becomes the keys 7 and 9.
const std::map<int, bool>& GameData::GetDressColorItem() {
    ColorList.clear();
    AllColor = PrefsData::GetIntList(ConstClass::DressColorItem);
    for (int id : AllColor) ColorList.emplace(id, true);
    return ColorList;
}

void GameData::SetAdsUnlcokItem(int id) { PrefsData::SetIntList(ConstClass::AdsUnlockItem, id); }
std::vector<int> GameData::GetAdsUnlcokItem() { return PrefsData::GetIntList(ConstClass::AdsUnlockItem); }
void GameData::SetRoomItem(int id) { PrefsData::SetIntList(ConstClass::RoomItem, id); }
std::vector<int> GameData::GetRoomItem() { return PrefsData::GetIntList(ConstClass::RoomItem); }
void GameData::SetUnlockBigTypeList(int category) { PrefsData::SetIntList(ConstClass::UnlockBigType, category); }
std::vector<int> GameData::GetUnlockBigTypeList() { return PrefsData::GetIntList(ConstClass::UnlockBigType); }
void GameData::SetUnlockBg(int category) { PrefsData::SetIntList(ConstClass::UnlockBgBigType, category); }
std::vector<int> GameData::GetUnlockBgBigTypeList() { return PrefsData::GetIntList(ConstClass::UnlockBgBigType); }
void GameData::SetRoleAnimItem1(int id) { PrefsData::SetIntList(ConstClass::RoleAnimItemKey1, id); }
std::vector<int> GameData::GetUnlockRoleAnimItemList1() { return PrefsData::GetIntList(ConstClass::RoleAnimItemKey1); }
void GameData::SetRoleAnimItem2(int id) { PrefsData::SetIntList(ConstClass::RoleAnimItemKey2, id); }
std::vector<int> GameData::GetUnlockRoleAnimItemList2() { return PrefsData::GetIntList(ConstClass::RoleAnimItemKey2); }

// Suit rows count as owned without any saved entry. The saved lists are consulted even for an id
// with no table row, so a colour variant missing from the dress table can still be owned. The list
// of ad unlocks is not part of the answer. The colour lookup rebuilds ColorList as a side effect.
bool GameData::IsDressOwned(int id) {
    const auto& table = MakerCommonData::Instance().DressTableData;
    auto row = table.find(id);
    if (row != table.end() && row->second.unlockType == unlockType::Suit) return true;
    return Contains(GetDressItem(), id) || GetDressColorItem().count(id) > 0;
}

// ---- Save-id counter ----

int GameData::RoomSaveDataNum() { return CachedGet(m_roomSaveDataNum, ConstClass::RoomSaveDataNum, 0); }
void GameData::RoomSaveDataNum(int value) { CachedSet(m_roomSaveDataNum, ConstClass::RoomSaveDataNum, value); }

namespace {

// The counter lives in the preferences and the saves in files: when the preferences were lost or
// reset while the save folders were kept, the counter would hand out ids whose files exist and a
// new save would overwrite a character or a scene. An id is free only when neither folder has it.
bool SaveIdInUse(int id) {
    const std::string folder = StateServices::PersistentDataPath().string() + "/";
    const std::string number = std::to_string(id) + ".data";
    // The overload taking an error code does not throw; it returns false for a path whose state
    // cannot be read, and that path then counts as not in use.
    std::error_code error;
    for (std::string_view kind : {ConstClass::BodySave, ConstClass::RoomSave}) {
        // The kind appears twice, as the folder and as the start of the file name: for id 7 the
        // path is the data folder, then kind/kind7.data.
        const std::string path = folder + std::string(kind) + "/" + std::string(kind) + number;
        if (std::filesystem::exists(path, error)) return true;
    }
    return false;
}

} // namespace

// The counter holds the last id given out, so the search starts one above it. With the counter at
// 4 and a file for 5 present, it returns 6 and stores 6. The counter moves before any file exists,
// so two calls in a row give different ids even if the first save is never written.
int GameData::TakeNewRoomSaveID() {
    int id = RoomSaveDataNum() + 1;
    while (SaveIdInUse(id)) ++id;
    RoomSaveDataNum(id);
    return id;
}

// Unlike the room counter, this one holds the next id to try, so the search starts at the counter
// itself and ends by storing one more. With the counter at 4 and no file for 4, it returns 4 and
// stores 5.
int GameData::TakeNewBodySaveID() {
    int id = BodySaveDataNum();
    while (SaveIdInUse(id)) ++id;
    BodySaveDataNum(id + 1);
    return id;
}

// ---- Plain properties ----

int GameData::RoomPos() { return CachedGet(m_roomPos, ConstClass::RoomPos, -100); }
// Values from 200 upwards are replaced by -100, which is also the default, so they read back as if
// no position had been saved: 199 is kept, 200 becomes -100. There is no lower limit.
void GameData::RoomPos(int value) { CachedSet(m_roomPos, ConstClass::RoomPos, value < 200 ? value : -100); }
int GameData::CurClickBGGridItemSaveID() { return PrefsData::GetInt(ConstClass::curSelectBGGridSaveID, 0); }
void GameData::CurClickBGGridItemSaveID(int value) { PrefsData::SetInt(ConstClass::curSelectBGGridSaveID, value); }

bool GameData::SoundState() { return PrefsData::GetBool(ConstClass::SoundGameState, true); }
// The event is sent even when the value did not change, so listeners must cope with being told the
// same state twice. NoticeState behaves alike.
void GameData::SoundState(bool value) {
    PrefsData::SetBool(ConstClass::SoundGameState, value);
    WQ::EventCenter::Broadcast<EventType::OnSoundStateChange>(value);
}
bool GameData::NoticeState() { return PrefsData::GetBool(ConstClass::NoticeGameState, true); }
void GameData::NoticeState(bool value) {
    PrefsData::SetBool(ConstClass::NoticeGameState, value);
    WQ::EventCenter::Broadcast<EventType::OnNoticeStateChange>(value);
}

int GameData::TotalOpenGameCount() { return PrefsData::GetInt(ConstClass::TotalOpenGameCount, 0); }
void GameData::TotalOpenGameCount(int value) { PrefsData::SetInt(ConstClass::TotalOpenGameCount, value); }

int GameData::TotalUsedCloverCount() { return PrefsData::GetInt(ConstClass::TotalUsedCloverCount, 0); }
void GameData::TotalUsedCloverCount(int value) { PrefsData::SetInt(ConstClass::TotalUsedCloverCount, value); }

int GameData::TotalOpenGachaCount() { return PrefsData::GetInt(ConstClass::TotalOpenGachaCount, 0); }
void GameData::TotalOpenGachaCount(int value) { PrefsData::SetInt(ConstClass::TotalOpenGachaCount, value); }

int GameData::NPtaskCount() { return PrefsData::GetInt("NPtaskCount", 0); }
void GameData::NPtaskCount(int value) { PrefsData::SetInt("NPtaskCount", value); }

int GameData::DailytaskCount() { return PrefsData::GetInt("DailytaskCount", 0); }
void GameData::DailytaskCount(int value) { PrefsData::SetInt("DailytaskCount", value); }

int GameData::RewardADSTimes() { return PrefsData::GetInt("RewardADSTimes", 0); }
void GameData::RewardADSTimes(int value) { PrefsData::SetInt("RewardADSTimes", value); }

int GameData::FirstRewardID() { return PrefsData::GetInt("FirstRewardID", 0); }
void GameData::FirstRewardID(int value) { PrefsData::SetInt("FirstRewardID", value); }

// From here down to SpendGold_Item the values go through the -1 caches, unlike the counters above,
// which ask PrefsData each time. Tools that edit these keys directly have to do so before the
// first read.
int GameData::OpenCapsuleProperty() { return CachedGet(m_openCapsuleProperty, "openCapsuleProperty", 0); }
void GameData::OpenCapsuleProperty(int value) { CachedSet(m_openCapsuleProperty, "openCapsuleProperty", value); }

int GameData::SigninDay() { return CachedGet(m_signinDay, ConstClass::SigninDay, 0); }
void GameData::SigninDay(int value) { CachedSet(m_signinDay, ConstClass::SigninDay, value); }

int GameData::GuideStepIndex() { return CachedGet(m_guideStepIndex, "guideStepIndex", 0); }
void GameData::GuideStepIndex(int value) { CachedSet(m_guideStepIndex, "guideStepIndex", value); }

int GameData::SpendGold_Item() { return CachedGet(m_spendGoldItem, "spendGold_Item", 0); }
void GameData::SpendGold_Item(int value) { CachedSet(m_spendGoldItem, "spendGold_Item", value); }

bool GameData::IsFirstPlayReward() { return PrefsData::GetBool("IsFirstPlayReward", true); }
void GameData::IsFirstPlayReward(bool value) { PrefsData::SetBool("IsFirstPlayReward", value); }

bool GameData::OpenedAgePanel() { return PrefsData::GetBool("OpenedAgePanel", false); }
void GameData::OpenedAgePanel(bool value) { PrefsData::SetBool("OpenedAgePanel", value); }

bool GameData::UnlockAllRoleAnimItem() { return PrefsData::GetBool("UnlockAllRoleAnimItem", false); }
void GameData::UnlockAllRoleAnimItem(bool value) { PrefsData::SetBool("UnlockAllRoleAnimItem", value); }

bool GameData::UnlockAllRolePoseItem() { return PrefsData::GetBool("UnlockAllRolePoseItem", false); }
void GameData::UnlockAllRolePoseItem(bool value) { PrefsData::SetBool("UnlockAllRolePoseItem", value); }

bool GameData::UnlockAllRoleFaceItem() { return PrefsData::GetBool("UnlockAllRoleFaceItem", false); }
void GameData::UnlockAllRoleFaceItem(bool value) { PrefsData::SetBool("UnlockAllRoleFaceItem", value); }

bool GameData::UnlockAllGachaItem() { return PrefsData::GetBool("UnlockAllGachaItem", false); }
void GameData::UnlockAllGachaItem(bool value) { PrefsData::SetBool("UnlockAllGachaItem", value); }

// Ignored once IsFirstPlayReward is false. The flag is not cleared here, so until some caller
// clears it a later call replaces the id of an earlier one.
void GameData::SetFirstRewardID(int id) {
    if (IsFirstPlayReward()) FirstRewardID(id);
}

int GameData::Age_RewardADS() { return PrefsData::GetInt("Age_RewardADS", 0); }
// Announces the age panel from a count of 1, whereas Age_InsertADS needs 2: storing 1 there is
// silent. Both send the event again on each further store above the limit.
void GameData::Age_RewardADS(int value) {
    PrefsData::SetInt("Age_RewardADS", value);
    if (value > 0) WQ::EventCenter::Broadcast<EventTpyeAge::openAgePanel>();
}
int GameData::Age_InsertADS() { return PrefsData::GetInt("Age_InsertADS", 0); }
void GameData::Age_InsertADS(int value) {
    PrefsData::SetInt("Age_InsertADS", value);
    if (value > 1) WQ::EventCenter::Broadcast<EventTpyeAge::openAgePanel>();
}

void GameData::SetTaskState(int, bool, bool, std::function<void()>) {}
// Each task has a key of its own, the shared prefix followed by the id, and a task never stored
// reads as false.
bool GameData::GetTaskState(int ID) { return PrefsData::GetBool(std::string(ConstClass::TaskState) + std::to_string(ID), false); }

// ---- New-item badges ----

void GameData::SetNewGetDressItem(int id) { PrefsData::SetIntList(ConstClass::NewGetDressId, id); }
void GameData::SetNewGetDressAdsItem(int id) { PrefsData::SetIntList(ConstClass::NewGetDressAdsId, id); }
void GameData::SetNewGetDressTouchedItem(int id) { PrefsData::SetIntList(ConstClass::NewGetDressTouchedId, id); }
std::vector<int> GameData::GetNewGetDressItem() { return PrefsData::GetIntList(ConstClass::NewGetDressId); }
std::vector<int> GameData::GetNewGetDressAdsItem() { return PrefsData::GetIntList(ConstClass::NewGetDressAdsId); }
std::vector<int> GameData::GetNewGetDressTouchedItem() { return PrefsData::GetIntList(ConstClass::NewGetDressTouchedId); }

// Rebuilds the badge data from the saved lists: an item shows when it was obtained and not yet
// touched. With 10 and 11 obtained and 10 touched, only 11 remains. Later setters do not update
// these members, so it has to run again after a change.
void GameData::InitDressShowNewData() {
    const MakerCommonData& catalogue = MakerCommonData::Instance();
    NewGetDressItem = GetNewGetDressItem();
    NewGetDressTouchItem = GetNewGetDressTouchedItem();
    ShowGetDressItem.clear();
    // Counters are indexed by the category's number, not by its position in the table, hence the
    // extra element: 18 rows keyed 1 to 18 need 19 counters for index 18 to exist.
    newGetDressBigType.assign(catalogue.DressPath.size() + 1, 0);
    auto count = [&](int id) {
        auto row = catalogue.DressTableData.find(id);
        if (row == catalogue.DressTableData.end()) return false;
        // A negative category turns into a huge unsigned number, so the single comparison below
        // covers both ends of the range. An item outside it adds to no counter, yet is still
        // reported as found and shown.
        const auto category = static_cast<std::size_t>(row->second.BigEquipTypeID);
        if (category < newGetDressBigType.size()) ++newGetDressBigType[category];
        return true;
    };
    for (int id : NewGetDressItem) {
        if (Contains(NewGetDressTouchItem, id)) continue;
        count(id); // an id only a capsule colour group names still shows, counting for no category
        ShowGetDressItem.push_back(id);
    }
    for (int id : GetNewGetDressAdsItem()) {
        if (Contains(NewGetDressTouchItem, id)) continue;
        // Stricter than the loop above: an ad item without a row in the dress table is left out
        // altogether.
        if (!count(id)) continue;
        ShowGetDressItem.push_back(id);
    }
}

// ---- Home cards ----

void GameData::SetNewHomeRole(int saveId) { PrefsData::SetIntList("GetNewHomeRole", saveId); }
void GameData::SetNewHomeBG(int saveId) { PrefsData::SetIntList("GetNewHomeBG", saveId); }
// Stores the touch before the event, so a listener that runs InitNewHomeRole gets a list without
// this character. list_NewHomeRole itself is not changed here. SetNewHomeTouchedBG does the same
// for scenes.
void GameData::SetNewHomeTouchedRole(int saveId) {
    PrefsData::SetIntList("GetNewHomeTouchedRole", saveId);
    WQ::EventCenter::Broadcast<EventType::SetHomeNewRole>(saveId);
}
void GameData::SetNewHomeTouchedBG(int saveId) {
    PrefsData::SetIntList("GetNewHomeTouchedBG", saveId);
    WQ::EventCenter::Broadcast<EventType::SetHomeNewBG>(saveId);
}
std::vector<int> GameData::GetNewHomeRole() { return PrefsData::GetIntList("GetNewHomeRole"); }
std::vector<int> GameData::GetNewHomeTouchedRole() { return PrefsData::GetIntList("GetNewHomeTouchedRole"); }
std::vector<int> GameData::GetNewHomeBG() { return PrefsData::GetIntList("GetNewHomeBG"); }
std::vector<int> GameData::GetNewHomeTouchedBG() { return PrefsData::GetIntList("GetNewHomeTouchedBG"); }

// The list holds saved ids that were announced as new and not yet touched, in stored order. It is
// cleared first, so calling this repeatedly does not pile up entries.
void GameData::InitNewHomeRole() {
    list_NewHomeRole.clear();
    getNewHomeRole = GetNewHomeRole();
    getNewHomeTouchedRole = GetNewHomeTouchedRole();
    for (int id : getNewHomeRole) {
        if (!Contains(getNewHomeTouchedRole, id)) list_NewHomeRole.push_back(id);
    }
}

void GameData::InitNewHomeBG() {
    list_NewHomeBG.clear();
    getNewHomeBG = GetNewHomeBG();
    getNewHomeTouchedBG = GetNewHomeTouchedBG();
    for (int id : getNewHomeBG) {
        if (!Contains(getNewHomeTouchedBG, id)) list_NewHomeBG.push_back(id);
    }
}

// ---- Save glow ----

void GameData::InitSaveTipFx() { SaveTipFxCount.clear(); }

// Counts distinct categories since InitSaveTipFx; changing the same one twice counts once. With a
// threshold of 3, Eye, Eye, Coat, Wing raises the event at Wing, and each further new category
// raises it again.
void GameData::SetSaveTipFxCount(BigEquipType category) {
    if (std::find(SaveTipFxCount.begin(), SaveTipFxCount.end(), category) != SaveTipFxCount.end()) return;
    SaveTipFxCount.push_back(category);
    if (static_cast<int>(SaveTipFxCount.size()) >= SaveButtonEffect()) WQ::EventCenter::Broadcast<EventType::SaveTipFx>();
}

// ---- Global values ----

int GameData::SaveButtonEffect() {
    if (!m_saveButtonEffect) {
        // INT_MAX is set before the lookup, so a missing or malformed parameter leaves a threshold
        // that is never reached in practice. That fallback is cached too and not retried, which is
        // why the global table must be loaded before the first call.
        m_saveButtonEffect = INT_MAX;
        if (std::optional<std::string> text = GlobalParam("saveButtonEffect")) {
            if (std::optional<int> v = ParseInt(*text)) m_saveButtonEffect = *v;
            else engine::Log::Error("Table/global \"saveButtonEffect\" is not a number; the save button never glows");
        }
    }
    return *m_saveButtonEffect;
}

const std::vector<int>& GameData::DressActionID() {
    // An empty result is cached as well, because the optional records that the parameter was read
    // and not that it held anything.
    if (!m_dressActionID) m_dressActionID = GlobalIntList("dressActionID");
    return *m_dressActionID;
}

const std::vector<BigEquipType>& GameData::DressAniBigType() {
    if (!m_dressAniBigType) {
        // Creating the empty list first makes a missing parameter final, like the caches above.
        // The numbers are cast without a range check, so code using them as an index has to test
        // them.
        m_dressAniBigType.emplace();
        for (int v : GlobalIntList("dressEffectType")) m_dressAniBigType->push_back(static_cast<BigEquipType>(v));
    }
    return *m_dressAniBigType;
}

// Parsed anew on each call and returned by value, so it follows a reloaded table, unlike
// DressAniBigType.
std::vector<BigEquipType> GameData::DisplayType() {
    std::vector<BigEquipType> categories;
    for (int v : GlobalIntList("displayType")) categories.push_back(static_cast<BigEquipType>(v));
    return categories;
}

// ---- Tutorial tags ----

void GameData::SetGuideRewadNewTagList(const std::vector<int>& list) {
    engine::ValueStore* store = StateServices::ValueStore("the tutorial reward tags");
    if (!store) return;
    // Replaces the whole stored list; an empty list is stored as such and reads back as empty, not
    // as none. No settings are passed, and the load below passes none either, so the two must be
    // changed together.
    store->Save(ConstClass::GuideRewardNewTag, engine::ValueJson(list));
}

// None means that nothing usable is stored: no store, no value, or one that cannot be read as an
// array. Callers can so tell a player who never had tags from one whose list is now empty. Entries
// that are not integers are skipped.
std::optional<std::vector<int>> GameData::GetGuideRewardNewTagList() {
    engine::ValueStore* store = StateServices::ValueStore("the tutorial reward tags");
    if (!store || !store->Exists(ConstClass::GuideRewardNewTag)) return std::nullopt;
    engine::ValueLoadResult result = store->Load(ConstClass::GuideRewardNewTag);
    if (!result.Ok() || !result.value.is_array()) return std::nullopt;
    std::vector<int> list;
    for (const auto& v : result.value) {
        if (v.is_number_integer()) list.push_back(v.get<int>());
    }
    return list;
}

// ---- Pose and face unlocks ----

std::map<int, PoseTable>& GameData::GetPoseSaveDataDict() {
    // Reads the store again on each call and refreshes m_poseStoreDamaged on the way, so the flag
    // describes the latest load.
    return LoadUnlockDict(ConstClass::PoseDataDictKey, MakerCommonData::Instance().PoseTable, m_loadedPoses,
                          m_poseStoreDamaged);
}

void GameData::SetPoseItemToUnlock(int poseID, const PoseTable* row) {
    std::map<int, PoseTable>& dict = GetPoseSaveDataDict();
    // The id must already be in the map, which keeps the assignment below from inserting a row the
    // catalogue does not know. Nothing is saved for a rejected id or a null row.
    if (poseID <= 0 || !row || !dict.count(poseID)) return;
    // The caller's row replaces the whole entry, so its flags must be set beforehand; this method
    // does not set isUnlock itself. When the stored value is damaged, the map is the catalogue's
    // table, so the unlock holds until the table is reloaded although it is not written.
    dict[poseID] = *row;
    if (m_poseStoreDamaged) return; // reported; the damaged value is not overwritten
    SaveUnlockDict(ConstClass::PoseDataDictKey, dict);
}

std::map<int, FaceTable>& GameData::GetFaceSaveDataDict() {
    return LoadUnlockDict(ConstClass::FaceDataDictKey, MakerCommonData::Instance().FaceTable, m_loadedFaces,
                          m_faceStoreDamaged);
}

// Works as SetPoseItemToUnlock does, with its own key, map and damage flag, so a damaged pose
// value does not stop faces from being saved.
void GameData::SetFaceItemToUnlock(int faceID, const FaceTable* row) {
    std::map<int, FaceTable>& dict = GetFaceSaveDataDict();
    if (faceID <= 0 || !row || !dict.count(faceID)) return;
    dict[faceID] = *row;
    if (m_faceStoreDamaged) return;
    SaveUnlockDict(ConstClass::FaceDataDictKey, dict);
}

// ---- Remote pacing ----

std::vector<int> GameData::PacingValues() {
    // By position: the compliance switch, the interstitial interval, and the interval used while
    // isRewardAdsCom is set. These defaults stand wherever the remote list gives nothing usable.
    std::vector<int> values = {1, 60, 60};
    std::optional<WQ::CommonConfig::Values> remote;
    if (WQ::CommonConfig* config = WQ::CommonConfig::GetInstance()) {
        // Organic and acquired users have separate remote lists. The choice is made on each call,
        // so a later change of IsOrganicUser takes effect at once.
        remote = WQ::CommonData::Instance().IsOrganicUser ? config->GetNaturalConfig() : config->GetBuyerConfig();
    }
    if (!remote) return values;
    if (remote->size() < values.size()) {
        engine::Log::Once(engine::LogLevel::Warning, "GameData.PacingShort",
                          "the remote pacing list has " + std::to_string(remote->size()) +
                              " value(s); the missing ones take their defaults");
    }
    // Each position is judged alone, so one bad entry does not discard the rest: "0", "x", "30"
    // gives 0, 60, 30, and "0", "45" gives 0, 45, 60. Entries past the third are ignored.
    for (std::size_t i = 0; i < values.size() && i < remote->size(); ++i) {
        if (std::optional<int> v = ParseInt((*remote)[i])) values[i] = *v;
        else engine::Log::Once(engine::LogLevel::Warning, "GameData.PacingValue" + std::to_string(i),
                               "remote pacing value " + std::to_string(i) + " is not a number; its default holds");
    }
    return values;
}

int GameData::GetInsertCD() { return PacingValues()[isRewardAdsCom ? 2 : 1]; }
// Only exactly 1 counts as true, and as the default is 1 the answer is also true when there is no
// remote list.
bool GameData::GetIsCompliance() { return PacingValues()[0] == 1; }

int GameData::GetSwitchInsertAD() {
    std::optional<WQ::CommonConfig::Values> remote;
    if (WQ::CommonConfig* config = WQ::CommonConfig::GetInstance()) remote = config->GetSwitchInter();
    // A missing or empty list gives 1 without a log line, as the remote values may simply not be
    // there; only a first entry that is present but not a number is reported. Any number is passed
    // on unchanged, not just 0 or 1.
    if (!remote || remote->empty()) return 1;
    if (std::optional<int> v = ParseInt(remote->front())) return *v;
    engine::Log::Once(engine::LogLevel::Warning, "GameData.SwitchValue", "the remote interstitial switch is not a number; 1 holds");
    return 1;
}
