#pragma once
// Record classes shaped like the game's save records, for the codec's tests, the peer check against
// mono's formatter and the benchmark; plus a JSON view of any graph for comparing values.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/nrbf_list.h"
#include "engine/store/nrbf_value.h"

namespace nrbf_test {

using namespace engine;

// The library of the record classes; the C# peer program is built as this assembly.
inline const std::string Library = "DressupRecords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Classes {
    NrbfClassPtr roomMoveType;
    NrbfClassPtr role;
    NrbfClassPtr roomItem;
    NrbfClassPtr room;
    NrbfClassPtr maker;
    NrbfClassPtr baby;
    NrbfListElement ints = NrbfListElement::Of(NrbfPrimitiveType::Int32);
    NrbfListElement roomItems;
    NrbfListElement roles;
};

inline const Classes& Records() {
    static const Classes s_classes = [] {
        Classes c;
        c.roomMoveType = NrbfEnumClass("RoomMoveType", Library);
        const std::string intList = NrbfListClassName(c.ints);
        c.role = NrbfClassBuilder("LocalRoleData", Library)
                     .Int("ID").Int("OnlyID").Int("PoseID").Int("PoseSceneID").Int("FaceID")
                     .Float("posX").Float("posY").Float("posZ")
                     .Float("RoleScaleX").Float("RoleScaleY").Float("RoleScaleZ")
                     .Float("RoleRotationX").Float("RoleRotationY").Float("RoleRotationZ")
                     .Float("RoleReverseX").Int("RoleSiblingIndex").Float("scale").Bool("isTurn").Float("RotateValue")
                     .Class("DressIDList", intList, "")
                     .String("BodyColor").String("HairColor").String("NickName").String("Des")
                     .String("PoseName").String("FaceName")
                     .Bool("isFirend").Bool("isScheme")
                     .Class("roleData", intList, "").Class("selectData", intList, "")
                     .Bool("isSettedHairColor").Int("SaveID")
                     .Build();
        c.roomItem = NrbfClassBuilder("LocalRoomDataItem", Library)
                         .Float("posX").Float("posY").Class("type", *c.roomMoveType)
                         .Int("ID").Int("PoseID").Int("FaceID").String("Text").Float("scale").Bool("isTurn")
                         .String("ColorString").Float("RotateValue").Int("onlyID").Int("SaveID")
                         .Build();
        c.roomItems = NrbfListElement::Of(*c.roomItem);
        c.roles = NrbfListElement::Of(*c.role);
        c.room = NrbfClassBuilder("LocalRoomData", Library)
                     .Int("BGID").Class("localRoomDataItems", NrbfListClassName(c.roomItems), "").Int("SaveID")
                     .Build();
        c.maker = NrbfClassBuilder("LocalMakerRoleData", Library)
                      .Class("makerRoleItems", NrbfListClassName(c.roomItems), "").Int("SaveID")
                      .Build();
        c.baby = NrbfClassBuilder("SweetHeartBaby", Library)
                     .Int("BGID").Bool("IsScheme")
                     .Class("RoomDatas", NrbfListClassName(c.roomItems), "")
                     .Class("RoleDatas", NrbfListClassName(c.roles), "")
                     .Int("SaveID")
                     .Build();
        return c;
    }();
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
