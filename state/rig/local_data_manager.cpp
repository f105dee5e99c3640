/*
 * Builds on-screen characters from saved records and passes scene records on to a registered
 * factory. Both character builders create the figure without its idle loop, dress it and then
 * colour it; they differ in which ids they accept and in what they add afterwards. The scene
 * operations hold no logic of their own and do nothing while no factory is set.
 */
#include "state/rig/local_data_manager.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "framework/tables/tools.h"
#include "state/equip_types.h"
#include "state/wq_local_data_manager.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_manager.h"

namespace {

// Not owned: the factory must stay alive until another one or null is set.
RoomObjectFactory* g_roomFactory = nullptr;

RoomObjectFactory* RoomFactory() {
    if (!g_roomFactory)
        engine::Log::Once(engine::LogLevel::Error, "rig.no-room-factory",
                          "rig: no scene object factory is registered; saved scenes stay empty");
    return g_roomFactory;
}

} // namespace

void LocalDataManager::SetRoomFactory(RoomObjectFactory* factory) { g_roomFactory = factory; }

void LocalDataManager::CreateRoomInstance(const LocalRoomData& scene, engine::Node* parent) {
    if (RoomObjectFactory* factory = RoomFactory()) factory->CreateRoomInstance(scene, parent);
}

void LocalDataManager::cleanAllItem(engine::Node* parent) {
    if (RoomObjectFactory* factory = RoomFactory()) factory->cleanAllItem(parent);
}

void LocalDataManager::CreateRoomItem(const LocalRoomDataItem& record, engine::Node* parent) {
    if (RoomObjectFactory* factory = RoomFactory()) factory->CreateRoomItem(record, parent);
}

std::optional<LocalRoleData> LocalDataManager::GetRoleByData(int saveId) {
    // Save id 7 reads "/BodySave/BodySave7.data".
    return WQ::LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave" + std::to_string(saveId) + ".data");
}

std::shared_ptr<SpineItem> LocalDataManager::CreateRoleInstance(LocalRoleData& record, engine::Node* parent) {
    // Written into the caller's record, so the caller sees the new id after the call.
    record.OnlyID = WQ::Tools::GetOnlyID();
    auto character = std::make_shared<SpineItem>("10001", parent, false);
    const auto& dresses = MakerCommonData::Instance().DressTableData;
    for (int id : record.RoleDataIDList()) {
        const auto row = dresses.find(id);
        // Only a row that exists and is of type Body is left out; an id with no row falls through
        // and is worn.
        if (row != dresses.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
        character->WearOn(std::to_string(id));
    }
    character->SetHairColorID(record.HairColor);
    character->SetBodyColorID(record.BodyColor);
    return character;
}

std::shared_ptr<SpineItem> LocalDataManager::CreateSlideRoleInsance(LocalRoleData& record, engine::Node* parent) {
    auto character = std::make_shared<SpineItem>("10001", parent, false);
    MakerCommonData& catalogue = MakerCommonData::Instance();
    // Stricter than CreateRoleInstance: an id without a dress row is dropped. Body items are not
    // filtered out here.
    for (int id : record.DressIDList)
        if (catalogue.DressTableData.count(id)) character->WearOn(std::to_string(id));
    character->SetHairColorID(record.HairColor);
    character->SetBodyColorID(record.BodyColor);
    if (record.PoseID > 0) {
        // A staging naming a pose the table lacks is damaged data: the character stands without it.
        const auto pose = catalogue.PoseTable.find(record.PoseID);
        if (pose == catalogue.PoseTable.end()) {
            engine::Log::Warning("rig: staged character pose " + std::to_string(record.PoseID) +
                                 " is not in the pose table");
        } else {
            SpineManager::Instance().PlayAnimationOnce(*character, pose->second.poseName);
        }
    }
    // Worn after the dresses, so where both use a slot the face's attachment replaces theirs. The
    // id is not looked up in the dress table.
    if (record.FaceID > 0) character->WearOn(std::to_string(record.FaceID));
    return character;
}

bool LocalDataManager::DeleteFile(const std::filesystem::path& path) {
    // With an error_code, remove doesn't throw, and a missing file leaves the code clear, so the
    // function still returns true.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        engine::Log::Error("cannot delete " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}
