/*
 * Puts what a character wears into save records and writes them, by two routes: SaveBody for a
 * character with a file of its own, SaveSlide for one character inside the studio's frame. Both
 * take the colours and worn ids from the SpineItem, while the selection comes from the shared
 * DressDataNew and goes only into a SaveBody record. The caller keeps one DressSaveState for all
 * saves of an opening, since SaveBody uses it to tell a first save from a repeat. MarkSaveRole
 * reads the same worn set for analytics and writes no file.
 */
#include "home/dress_save.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/event_analytics.h"
#include "framework/base/const_class.h"
#include "framework/tables/tools.h"
#include "home/dress_data_new.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/rig/spine_item.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

constexpr int kNameText = 10003;
constexpr int kNoteText = 10004;

// Holds a function rather than a frame, so SaveSlide asks for the current frame at every save and
// no frame pointer is kept in between. An empty function means none was registered.
std::function<SweetHeartBaby*()>& SlideFrame() {
    static std::function<SweetHeartBaby*()> s_frame;
    return s_frame;
}

// Overwrites only the selection, the worn ids and the colour fields. SaveBody depends on this when
// it passes a record read from disk, whose other fields must survive.
void FillFromCharacter(LocalRoleData& record, const SpineItem& character) {
    record.SelectData() = DressRoleSaver::SelectionIds();
    record.RoleDataIDList() = character.SaveData.Keys();
    record.HairColor = character.HairColorID();
    record.BodyColor = character.BodyColorID();
    record.isSettedHairColor = character.isSettedHairColor;
}

std::string BodySavePath(int saveId) { return "/BodySave/BodySave" + std::to_string(saveId) + ".data"; }

} // namespace

void DressRoleSaver::SetSlideFrameInEdit(std::function<SweetHeartBaby*()> frame) { SlideFrame() = std::move(frame); }

std::vector<int> DressRoleSaver::SelectionIds() {
    std::vector<int> ids;
    DressDataNew::Instance().DressThumbItemDict.ForEach([&](BigEquipType, const DressDataNew::WornSlots& slots) {
        slots.ForEach([&](int, DressItemData* entry) { ids.push_back(entry->ID()); });
    });
    return ids;
}

void DressRoleSaver::MarkSaveRole() {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    engine::sdk::PropertyList categories, items;
    auto partner = WQ::AnalyticsController::Instance().analyticsInstance;
    DressDataNew::Instance().DressThumbItemDict.ForEach([&](BigEquipType category, const DressDataNew::WornSlots& slots) {
        slots.ForEach([&](int, DressItemData* entry) {
            const std::string number = std::to_string(static_cast<int>(category));
            // One category can have several worn entries, so it is added only when not yet listed,
            // while each item is listed. Entries 101 and 102 of category 3 give the categories "3"
            // and the items 101, 102.
            if (std::find(categories.begin(), categories.end(), engine::sdk::PropertyScalar(number)) == categories.end())
                categories.push_back(number);
            items.push_back(std::int64_t{entry->ID()});
            if (partner)
                partner->OnNewEvent("item_use", {{"item_type1", WQ::AnalyticsValue(std::int64_t{0})},
                                                 {"item_id", WQ::AnalyticsValue(std::int64_t{entry->ID()})},
                                                 {"item_type2", WQ::AnalyticsValue(std::int64_t{static_cast<int>(category)})}});
        });
    });
    if (categories.empty() || items.empty()) return;
    WQ::EventAnalytics::Instance().EventTrack("saveitems",
                                              engine::sdk::Properties{{"save_typeid", categories}, {"save_itemid", items}});
}

DressSaveOutcome DressRoleSaver::SaveBody(LocalRoleData& record, PanelOpenType openType, int editID,
                                          DressSaveState& state, const SpineItem& character) {
    GameData& game = GameData::Instance();
    LocalRoleData* target = &record;
    std::optional<LocalRoleData> stored;
    if (openType == PanelOpenType::Edit) {
        // The handed record may be a partial copy (the studio's): the file keeps the rest.
        stored = WQ::LocalDataManager::ReadData<LocalRoleData>(BodySavePath(editID));
        // Without a readable stored file the target stays the handed record, so the edit is still
        // written, with just the fields that record holds.
        if (stored) target = &*stored;
        target->SaveID = editID;
    } else if (!state.isSave) {
        // Set before the write, so a retry skips this branch. If the first save takes id 12 and
        // fails, the next one writes 12 again instead of taking 13, provided the caller passes the
        // same record and state.
        state.isSave = true;
        record.SaveID = game.TakeNewBodySaveID();
        record.NickName = WQ::Tools::FormatGetLanguage(kNameText, record.SaveID);
        record.Des = WQ::Tools::GetLanguage(kNoteText);
    }
    FillFromCharacter(*target, character);
    std::error_code error;
    // The error_code overload keeps a failure from throwing. The code is not looked at, because a
    // missing directory shows up as a failed write just below.
    std::filesystem::create_directories(StateServices::PersistentDataPath() / "BodySave", error);
    if (!WQ::LocalDataManager::SaveData(*target, "BodySave/BodySave")) return DressSaveOutcome::WriteFailed;
    // The merged record goes back to the caller only after the write succeeded. When that write
    // fails, the caller's record is still as it was handed in.
    if (stored) record = *stored;
    // Kept apart from isSave because the id is taken before the write and the card is announced
    // after it. A second successful save of the same opening finds the flag set and announces
    // nothing.
    if (openType == PanelOpenType::Create && !state.announced) {
        state.announced = true;
        game.isCreateRoleGirdItem = true;
        game.SetNewHomeRole(record.SaveID);
    }
    game.SetTaskState(0, true, false, {});
    game.SetTaskState(9, true, false, {});
    WQ::PrefsData::SetInt(ConstClass::First_DressSave, 0);
    return DressSaveOutcome::Saved;
}

// slideRole is updated before the frame is looked up, so it keeps the new colours and ids even
// when the result is NoSlideFrame or WriteFailed.
DressSaveOutcome DressRoleSaver::SaveSlide(LocalRoleData& slideRole, const SpineItem& character) {
    slideRole.HairColor = character.HairColorID();
    slideRole.BodyColor = character.BodyColorID();
    slideRole.RoleDataIDList() = character.SaveData.Keys();
    slideRole.DressIDList = character.SaveData.Keys();
    SweetHeartBaby* frame = nullptr;
    if (SlideFrame()) frame = SlideFrame()();
    else engine::Log::Once(engine::LogLevel::Info, "dress editor slide frame", "dress editor: slide frame in edit: none");
    // A registered function may still return null, which counts the same as having none.
    if (!frame) return DressSaveOutcome::NoSlideFrame;
    auto staged = std::find_if(frame->RoleDatas.begin(), frame->RoleDatas.end(),
                               [&](const LocalRoleData& role) { return role.OnlyID == slideRole.OnlyID; });
    if (staged == frame->RoleDatas.end()) return DressSaveOutcome::NoSlideFrame;
    // Only these fields are copied into the frame's own entry, so the rest of that entry stays.
    // The frame in memory changes before the write and is not rolled back when the write fails.
    staged->HairColor = slideRole.HairColor;
    staged->BodyColor = slideRole.BodyColor;
    staged->RoleDataIDList() = slideRole.RoleDataIDList();
    staged->DressIDList = slideRole.RoleDataIDList();
    std::error_code error;
    std::filesystem::create_directories(StateServices::PersistentDataPath() / "StudioSlide", error);
    return WQ::LocalDataManager::SaveData(*frame, "StudioSlide/StudioSlide") ? DressSaveOutcome::Saved
                                                                             : DressSaveOutcome::WriteFailed;
}
