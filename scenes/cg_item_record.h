#pragma once
// A slide frame's record in the value store: the SweetHeartBaby as a JSON object whose keys are
// the field names of its field table (and of LocalRoomDataItem's and LocalRoleData's inside), the
// form the preset stagings are written in, so that one reader (SchemeStagingReader) reads both.
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/value_store_file.h"
#include "state/save_records.h"

// Every field of the record, absent texts and lists as null, RoomMoveType as its number.
engine::ValueJson SweetHeartBabyToJson(const SweetHeartBaby& record);
// The record back; none, with the reason, when the value is not a staging object.
std::optional<SweetHeartBaby> SweetHeartBabyFromJson(const engine::ValueJson& value, std::string_view source,
                                                     std::string* error);
