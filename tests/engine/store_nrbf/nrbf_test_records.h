#pragma once
// The game's save record classes with the sample records of the peer program, for the codec's tests,
// the peer check against mono's formatter and the benchmark; plus a JSON view of any graph for
// comparing values.
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/store/nrbf_list.h"
#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_record_reader.h"
#include "engine/store/nrbf_value.h"
#include "engine/store/nrbf_writer.h"
#include "state/save_records.h"

namespace nrbf_test {

using namespace engine;

// The library of the record classes; the C# peer program is built as this assembly.
inline const std::string& Library = WQ::LocalData::ModuleName();

// The game's record classes, as their field tables give them (state/save_records.h).
struct Classes {
    NrbfClassPtr roomMoveType = NrbfRecordEnumClass<LocalRoomDataItem, RoomMoveType>();
    NrbfClassPtr role = NrbfRecordClass<LocalRoleData>();
    NrbfClassPtr roomItem = NrbfRecordClass<LocalRoomDataItem>();
    NrbfClassPtr room = NrbfRecordClass<LocalRoomData>();
    NrbfClassPtr maker = NrbfRecordClass<LocalMakerRoleData>();
    NrbfClassPtr baby = NrbfRecordClass<SweetHeartBaby>();
    NrbfListElement roomItems = NrbfRecordListElement<LocalRoomDataItem>();
    NrbfListElement roles = NrbfRecordListElement<LocalRoleData>();
};

inline const Classes& Records() {
    static const Classes s_classes;
    return s_classes;
}

// The sample records of the peer program (NrbfPeer.cs, class Samples), built the same way: the same
// values, the same shared strings, lists grown by adding items one by one.
inline std::string LongNote() {
    std::string note;
    for (int i = 0; i < 10; ++i) note += "这是一段很长的中文备注，";
    return note;
}

inline std::shared_ptr<NrbfObject> SampleRole() {
    const Classes& c = Records();
    auto r = std::make_shared<NrbfObject>(c.role);
    r->Set("OnlyID", 12345);
    r->Set("PoseID", 3);
    r->Set("FaceID", 40001);
    r->Set("posX", 1.5f);
    r->Set("posY", -2.25f);
    r->Set("posZ", 0.1f);
    r->Set("RoleScaleX", 1);
    r->Set("RoleScaleY", 1);
    r->Set("RoleScaleZ", 1);
    r->Set("RoleRotationZ", 90);
    r->Set("RoleReverseX", -1);
    r->Set("RoleSiblingIndex", 2);
    r->Set("scale", 0.75f);
    r->Set("RotateValue", 12.5f);
    r->Set("DressIDList", NrbfMakeList(std::vector<std::int32_t>{10001, 10002, 10003}));
    r->Set("BodyColor", "FFE0C8");
    r->Set("HairColor", *r->Find("BodyColor"));
    r->Set("NickName", "角色1");
    r->Set("Des", LongNote());
    r->Set("FaceName", "smile");
    r->Set("isFirend", true);
    r->Set("roleData", NrbfMakeList(std::vector<std::int32_t>{20001, 20002, 20003, 20004, 20005}));
    r->Set("isSettedHairColor", true);
    r->Set("SaveID", 7);
    return r;
}

inline std::shared_ptr<NrbfObject> SampleItem(int type, int id, int index) {
    const Classes& c = Records();
    auto item = std::make_shared<NrbfObject>(c.roomItem);
    item->Set("posX", static_cast<float>(index) * 10.5f);
    item->Set("posY", -index);
    item->Set("type", NrbfMakeEnum(c.roomMoveType, type));
    item->Set("ID", id);
    item->Set("scale", 1);
    item->Set("onlyID", 500 + index);
    return item;
}

inline std::shared_ptr<NrbfObject> SampleRoom() {
    const Classes& c = Records();
    auto room = std::make_shared<NrbfObject>(c.room);
    room->Set("BGID", 30001);
    auto character = SampleItem(0, 0, 0);
    character->Set("PoseID", 5);
    character->Set("FaceID", 6);
    character->Set("SaveID", 7);
    auto prop = SampleItem(1, 30010, 1);
    prop->Set("isTurn", true);
    prop->Set("RotateValue", 45);
    auto bubble = SampleItem(2, 0, 2);
    bubble->Set("Text", "你好，世界！" + std::string(200, 'a'));
    bubble->Set("ColorString", "FF000080");
    room->Set("localRoomDataItems", NrbfMakeList(c.roomItems, {character, prop, bubble}));
    room->Set("SaveID", 2);
    return room;
}

inline std::shared_ptr<NrbfObject> SampleMaker() {
    const Classes& c = Records();
    auto maker = std::make_shared<NrbfObject>(c.maker);
    maker->Set("makerRoleItems", NrbfMakeList(c.roomItems, {}));
    return maker;
}

inline std::shared_ptr<NrbfObject> SampleBaby() {
    const Classes& c = Records();
    auto baby = std::make_shared<NrbfObject>(c.baby);
    baby->Set("BGID", 5);
    baby->Set("IsScheme", true);
    std::vector<NrbfValue> items;
    for (int i = 0; i < 5; ++i) items.emplace_back(SampleItem(i % 3, 30000 + i, i));
    baby->Set("RoomDatas", NrbfMakeList(c.roomItems, std::move(items)));
    auto second = std::make_shared<NrbfObject>(c.role);
    second->Set("OnlyID", 2);
    second->Set("BodyColor", "FFFFFF");
    second->Set("DressIDList", NrbfMakeList(std::vector<std::int32_t>{}));
    second->Set("roleData", NrbfMakeList(std::vector<std::int32_t>{}));
    second->Set("SaveID", 3);
    baby->Set("RoleDatas", NrbfMakeList(c.roles, {SampleRole(), second}));
    baby->Set("SaveID", 19);
    return baby;
}

inline std::shared_ptr<NrbfObject> SampleBig() {
    const Classes& c = Records();
    auto room = std::make_shared<NrbfObject>(c.room);
    room->Set("BGID", 1);
    std::vector<NrbfValue> items;
    for (int i = 0; i < 3; ++i) items.emplace_back(SampleItem(1, i + 1, i));
    items.resize(items.size() + 300);
    auto last = SampleItem(2, 9, 9);
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "长文本0123";
    last->Set("Text", text);
    items.emplace_back(last);
    room->Set("localRoomDataItems", NrbfMakeList(c.roomItems, std::move(items)));
    room->Set("SaveID", 11);
    return room;
}

struct Sample {
    std::string name;
    std::shared_ptr<NrbfObject> record;
};

inline std::vector<Sample> Samples() {
    return {{"role", SampleRole()}, {"room", SampleRoom()}, {"maker", SampleMaker()}, {"baby", SampleBaby()}, {"big", SampleBig()}};
}

// Calls f with std::type_identity of the record class of the sample.
template <class F>
void WithSampleClass(std::string_view name, F&& f) {
    if (name == "role") return f(std::type_identity<LocalRoleData>{});
    if (name == "maker") return f(std::type_identity<LocalMakerRoleData>{});
    if (name == "baby") return f(std::type_identity<SweetHeartBaby>{});
    return f(std::type_identity<LocalRoomData>{});
}

// What a read of a record gave: the record's bytes written again, or the reason it was refused.
template <class R>
std::string Outcome(const std::optional<R>& record, const std::string& error) {
    return record ? "record " + NrbfWrite(*NrbfRecordToObject(*record)) : "refused: " + error;
}

// The outcomes of the game's load path (the direct decoder, else the generic path) and of the generic
// path alone (the generic reader, then the field table).
template <class R>
std::pair<std::string, std::string> BothPaths(std::string_view bytes, const NrbfLimits& limits = {}) {
    std::string loadError;
    const std::optional<R> loaded = NrbfReadRecordAs<R>(bytes, &loadError, limits);
    std::string genericError;
    std::optional<R> generic;
    const NrbfReadResult read = NrbfReadRecord(bytes, R::ClassName, limits);
    if (read.Ok()) {
        generic = NrbfRecordFromObject<R>(*read.root, &genericError);
    } else {
        genericError = read.error;
    }
    return {Outcome(loaded, loadError), Outcome(generic, genericError)};
}

// A JSON view of a value: objects as {member: value} in member order, generic lists as arrays of
// their first _size items, enums as their number, floats widened to double.
inline nlohmann::ordered_json ToJson(const NrbfValue& value) {
    using nlohmann::ordered_json;
    switch (value.GetKind()) {
    case NrbfValue::Kind::Null: return nullptr;
    case NrbfValue::Kind::String: return **value.String();
    case NrbfValue::Kind::Primitive: {
        const NrbfPrimitive& p = *value.Primitive();
        switch (p.type) {
        case NrbfPrimitiveType::Boolean: return p.bits != 0;
        case NrbfPrimitiveType::Single: return static_cast<double>(NrbfValue::Unpack<float>(p.bits));
        case NrbfPrimitiveType::Double: return NrbfValue::Unpack<double>(p.bits);
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Char: return p.bits;
        default: return static_cast<std::int64_t>(p.bits);
        }
    }
    case NrbfValue::Kind::Array: {
        ordered_json out = ordered_json::array();
        for (const NrbfValue& item : value.Array()->Items()) out.push_back(ToJson(item));
        return out;
    }
    case NrbfValue::Kind::Object: break;
    }
    const NrbfObject& object = *value.Object();
    if (auto items = NrbfListItems(value)) {
        ordered_json out = ordered_json::array();
        for (const NrbfValue& item : *items) out.push_back(ToJson(item));
        return out;
    }
    if (object.Class().valueType && object.MemberCount() == 1 && object.Class().members[0].name == "value__") {
        return ToJson(object.ValueAt(0));
    }
    ordered_json out = ordered_json::object();
    out["$class"] = object.ClassName();
    for (std::size_t i = 0; i < object.MemberCount(); ++i) out[object.Class().members[i].name] = ToJson(object.ValueAt(i));
    return out;
}

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out;
}

} // namespace nrbf_test
