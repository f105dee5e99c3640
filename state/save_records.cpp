/*
 * Converts each save record to and from its NRBF object through two shared templates, so the
 * methods here name no fields and a new member needs no change in them. The two list accessors of
 * LocalRoleData are the exception: they may alter the record they are called on.
 */
#include "state/save_records.h"

// The text has the form of a .NET assembly's full name. It is built on the first call, and the
// returned reference stays valid for later callers.
const std::string& WQ::LocalData::ModuleName() {
    static const std::string s_name = "DressupRecords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    return s_name;
}

engine::NrbfValue::ObjectPtr LocalRoomDataItem::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

// The record type is spelled out because it cannot be deduced from the generic object.
std::optional<LocalRoomDataItem> LocalRoomDataItem::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<LocalRoomDataItem>(object, error);
}

engine::NrbfValue::ObjectPtr LocalRoleData::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

std::optional<LocalRoleData> LocalRoleData::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<LocalRoleData>(object, error);
}

// Even a plain read turns an absent list into an empty one, after which the record no longer
// compares equal to one whose list is absent. Use RawRoleData to look without creating it.
std::vector<int>& LocalRoleData::RoleDataIDList() {
    if (!roleData) roleData.emplace();
    return *roleData;
}

// Independent of roleData: creating one list leaves the other absent.
std::vector<int>& LocalRoleData::SelectData() {
    if (!selectData) selectData.emplace();
    return *selectData;
}

engine::NrbfValue::ObjectPtr LocalRoomData::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

std::optional<LocalRoomData> LocalRoomData::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<LocalRoomData>(object, error);
}

engine::NrbfValue::ObjectPtr LocalMakerRoleData::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

std::optional<LocalMakerRoleData> LocalMakerRoleData::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<LocalMakerRoleData>(object, error);
}

engine::NrbfValue::ObjectPtr SweetHeartBaby::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

std::optional<SweetHeartBaby> SweetHeartBaby::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<SweetHeartBaby>(object, error);
}

engine::NrbfValue::ObjectPtr StudioSaveData::ToNrbf() const { return engine::NrbfRecordToObject(*this); }

std::optional<StudioSaveData> StudioSaveData::FromNrbf(const engine::NrbfObject& object, std::string* error) {
    return engine::NrbfRecordFromObject<StudioSaveData>(object, error);
}
