#include "state/save_records.h"

#include "engine/store/nrbf_list.h"

using engine::NrbfClassBuilder;
using engine::NrbfClassPtr;
using engine::NrbfListElement;
using engine::NrbfObject;
using engine::NrbfValue;

const std::string& WQ::LocalData::ModuleName() {
    static const std::string s_name = "DressupRecords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    return s_name;
}

namespace {

struct Classes {
    NrbfClassPtr roomMoveType, role, roomItem, room, maker, baby;
    NrbfListElement ints = NrbfListElement::Of(engine::NrbfPrimitiveType::Int32);
    NrbfListElement roomItems, roles;
};

const Classes& Records() {
    static const Classes s_classes = [] {
        const std::string& module = WQ::LocalData::ModuleName();
        Classes c;
        c.roomMoveType = engine::NrbfEnumClass("RoomMoveType", module);
        const std::string intList = engine::NrbfListClassName(c.ints);
        c.role = NrbfClassBuilder("LocalRoleData", module)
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
        c.roomItem = NrbfClassBuilder("LocalRoomDataItem", module)
                         .Float("posX").Float("posY").Class("type", *c.roomMoveType)
                         .Int("ID").Int("PoseID").Int("FaceID").String("Text").Float("scale").Bool("isTurn")
                         .String("ColorString").Float("RotateValue").Int("onlyID").Int("SaveID")
                         .Build();
        c.roomItems = NrbfListElement::Of(*c.roomItem);
        c.roles = NrbfListElement::Of(*c.role);
        c.room = NrbfClassBuilder("LocalRoomData", module)
                     .Int("BGID").Class("localRoomDataItems", engine::NrbfListClassName(c.roomItems), "").Int("SaveID")
                     .Build();
        c.maker = NrbfClassBuilder("LocalMakerRoleData", module)
                      .Class("makerRoleItems", engine::NrbfListClassName(c.roomItems), "").Int("SaveID")
                      .Build();
        c.baby = NrbfClassBuilder("SweetHeartBaby", module)
                     .Int("BGID").Bool("IsScheme")
                     .Class("RoomDatas", engine::NrbfListClassName(c.roomItems), "")
                     .Class("RoleDatas", engine::NrbfListClassName(c.roles), "")
                     .Int("SaveID")
                     .Build();
        return c;
    }();
    return s_classes;
}

// Reads members of one object, remembering the first problem.
class MemberReader {
public:
    MemberReader(const NrbfObject& object, std::string_view className, std::string* error)
        : m_object(object), m_error(error) {
        if (object.ClassName() != className) {
            Fail("the object is a " + object.ClassName() + ", not a " + std::string(className));
        }
    }

    bool Ok() const { return m_ok; }

    template <engine::NrbfPrimitiveCpp T>
    void Get(std::string_view member, T& value) {
        if (!m_ok) return;
        const NrbfValue* found = Require(member);
        if (!found) return;
        std::optional<T> v = found->As<T>();
        if (!v) return Fail(std::string("member ") + std::string(member) + " has the wrong type");
        value = *v;
    }

    void Get(std::string_view member, std::optional<std::string>& value) {
        if (!m_ok) return;
        const NrbfValue* found = Require(member);
        if (!found) return;
        if (found->IsNull()) {
            value.reset();
            return;
        }
        std::optional<std::string> text = found->Text();
        if (!text) return Fail(std::string("member ") + std::string(member) + " is not a text");
        value = std::move(*text);
    }

    void Get(std::string_view member, RoomMoveType& value) {
        if (!m_ok) return;
        if (!Require(member)) return;
        std::optional<std::int32_t> number = m_object.GetEnum(member);
        if (!number) return Fail(std::string("member ") + std::string(member) + " is not a RoomMoveType");
        value = static_cast<RoomMoveType>(*number);
    }

    // A list of ints; a null list reads as nullopt.
    void Get(std::string_view member, std::optional<std::vector<int>>& value) {
        if (!m_ok) return;
        const NrbfValue* found = Require(member);
        if (!found) return;
        if (found->IsNull()) {
            value.reset();
            return;
        }
        auto list = engine::NrbfGetList<std::int32_t>(m_object, member);
        if (!list) return Fail(std::string("member ") + std::string(member) + " is not a list of ints");
        value = std::vector<int>(list->begin(), list->end());
    }

    void Get(std::string_view member, std::vector<int>& value) {
        std::optional<std::vector<int>> list;
        Get(member, list);
        value = list.value_or(std::vector<int>{});
    }

    // A list of records; a null list reads as empty, a null item is an error.
    template <class T>
    void GetRecords(std::string_view member, std::vector<T>& value) {
        if (!m_ok) return;
        const NrbfValue* found = Require(member);
        if (!found) return;
        value.clear();
        if (found->IsNull()) return;
        auto items = engine::NrbfGetObjectList(m_object, member, T::ClassName);
        if (!items) return Fail(std::string("member ") + std::string(member) + " is not a list of " + std::string(T::ClassName));
        for (const auto& item : *items) {
            if (!item) return Fail(std::string("member ") + std::string(member) + " holds a null item");
            std::string inner;
            std::optional<T> record = T::FromNrbf(*item, &inner);
            if (!record) return Fail(std::string(member) + ": " + inner);
            value.push_back(std::move(*record));
        }
    }

private:
    const NrbfValue* Require(std::string_view member) {
        const NrbfValue* found = m_object.Find(member);
        if (!found) Fail(m_object.ClassName() + " has no member " + std::string(member));
        return found;
    }
    void Fail(std::string reason) {
        if (!m_ok) return;
        m_ok = false;
        if (m_error) *m_error = std::move(reason);
    }

    const NrbfObject& m_object;
    std::string* m_error;
    bool m_ok = true;
};

NrbfValue IntList(const std::vector<int>& values) {
    return engine::NrbfMakeList(std::vector<std::int32_t>(values.begin(), values.end()));
}

template <class T>
NrbfValue RecordList(const NrbfListElement& element, const std::vector<T>& records) {
    std::vector<NrbfValue> items;
    items.reserve(records.size());
    for (const T& record : records) items.emplace_back(record.ToNrbf());
    return engine::NrbfMakeList(element, std::move(items));
}

} // namespace

NrbfValue::ObjectPtr LocalRoomDataItem::ToNrbf() const {
    const Classes& c = Records();
    auto o = std::make_shared<NrbfObject>(c.roomItem);
    o->Set("posX", posX);
    o->Set("posY", posY);
    o->Set("type", engine::NrbfMakeEnum(c.roomMoveType, static_cast<std::int32_t>(type)));
    o->Set("ID", ID);
    o->Set("PoseID", PoseID);
    o->Set("FaceID", FaceID);
    o->Set("Text", NrbfValue(Text));
    o->Set("scale", scale);
    o->Set("isTurn", NrbfValue(isTurn));
    o->Set("ColorString", NrbfValue(ColorString));
    o->Set("RotateValue", RotateValue);
    o->Set("onlyID", onlyID);
    o->Set("SaveID", SaveID);
    return o;
}

std::optional<LocalRoomDataItem> LocalRoomDataItem::FromNrbf(const NrbfObject& object, std::string* error) {
    LocalRoomDataItem r;
    MemberReader in(object, ClassName, error);
    in.Get("posX", r.posX);
    in.Get("posY", r.posY);
    in.Get("type", r.type);
    in.Get("ID", r.ID);
    in.Get("PoseID", r.PoseID);
    in.Get("FaceID", r.FaceID);
    in.Get("Text", r.Text);
    in.Get("scale", r.scale);
    in.Get("isTurn", r.isTurn);
    in.Get("ColorString", r.ColorString);
    in.Get("RotateValue", r.RotateValue);
    in.Get("onlyID", r.onlyID);
    in.Get("SaveID", r.SaveID);
    if (!in.Ok()) return std::nullopt;
    return r;
}

std::vector<int>& LocalRoleData::RoleDataIDList() {
    if (!roleData) roleData.emplace();
    return *roleData;
}

std::vector<int>& LocalRoleData::SelectData() {
    if (!selectData) selectData.emplace();
    return *selectData;
}

NrbfValue::ObjectPtr LocalRoleData::ToNrbf() const {
    auto o = std::make_shared<NrbfObject>(Records().role);
    o->Set("ID", ID);
    o->Set("OnlyID", OnlyID);
    o->Set("PoseID", PoseID);
    o->Set("PoseSceneID", PoseSceneID);
    o->Set("FaceID", FaceID);
    o->Set("posX", posX);
    o->Set("posY", posY);
    o->Set("posZ", posZ);
    o->Set("RoleScaleX", RoleScaleX);
    o->Set("RoleScaleY", RoleScaleY);
    o->Set("RoleScaleZ", RoleScaleZ);
    o->Set("RoleRotationX", RoleRotationX);
    o->Set("RoleRotationY", RoleRotationY);
    o->Set("RoleRotationZ", RoleRotationZ);
    o->Set("RoleReverseX", RoleReverseX);
    o->Set("RoleSiblingIndex", RoleSiblingIndex);
    o->Set("scale", scale);
    o->Set("isTurn", NrbfValue(isTurn));
    o->Set("RotateValue", RotateValue);
    o->Set("DressIDList", IntList(DressIDList));
    o->Set("BodyColor", NrbfValue(BodyColor));
    o->Set("HairColor", NrbfValue(HairColor));
    o->Set("NickName", NrbfValue(NickName));
    o->Set("Des", NrbfValue(Des));
    o->Set("PoseName", NrbfValue(PoseName));
    o->Set("FaceName", NrbfValue(FaceName));
    o->Set("isFirend", NrbfValue(isFirend));
    o->Set("isScheme", NrbfValue(isScheme));
    if (roleData) o->Set("roleData", IntList(*roleData));
    if (selectData) o->Set("selectData", IntList(*selectData));
    o->Set("isSettedHairColor", NrbfValue(isSettedHairColor));
    o->Set("SaveID", SaveID);
    return o;
}

std::optional<LocalRoleData> LocalRoleData::FromNrbf(const NrbfObject& object, std::string* error) {
    LocalRoleData r;
    MemberReader in(object, ClassName, error);
    in.Get("ID", r.ID);
    in.Get("OnlyID", r.OnlyID);
    in.Get("PoseID", r.PoseID);
    in.Get("PoseSceneID", r.PoseSceneID);
    in.Get("FaceID", r.FaceID);
    in.Get("posX", r.posX);
    in.Get("posY", r.posY);
    in.Get("posZ", r.posZ);
    in.Get("RoleScaleX", r.RoleScaleX);
    in.Get("RoleScaleY", r.RoleScaleY);
    in.Get("RoleScaleZ", r.RoleScaleZ);
    in.Get("RoleRotationX", r.RoleRotationX);
    in.Get("RoleRotationY", r.RoleRotationY);
    in.Get("RoleRotationZ", r.RoleRotationZ);
    in.Get("RoleReverseX", r.RoleReverseX);
    in.Get("RoleSiblingIndex", r.RoleSiblingIndex);
    in.Get("scale", r.scale);
    in.Get("isTurn", r.isTurn);
    in.Get("RotateValue", r.RotateValue);
    in.Get("DressIDList", r.DressIDList);
    in.Get("BodyColor", r.BodyColor);
    in.Get("HairColor", r.HairColor);
    in.Get("NickName", r.NickName);
    in.Get("Des", r.Des);
    in.Get("PoseName", r.PoseName);
    in.Get("FaceName", r.FaceName);
    in.Get("isFirend", r.isFirend);
    in.Get("isScheme", r.isScheme);
    in.Get("roleData", r.roleData);
    in.Get("selectData", r.selectData);
    in.Get("isSettedHairColor", r.isSettedHairColor);
    in.Get("SaveID", r.SaveID);
    if (!in.Ok()) return std::nullopt;
    return r;
}

NrbfValue::ObjectPtr LocalRoomData::ToNrbf() const {
    const Classes& c = Records();
    auto o = std::make_shared<NrbfObject>(c.room);
    o->Set("BGID", BGID);
    o->Set("localRoomDataItems", RecordList(c.roomItems, localRoomDataItems));
    o->Set("SaveID", SaveID);
    return o;
}

std::optional<LocalRoomData> LocalRoomData::FromNrbf(const NrbfObject& object, std::string* error) {
    LocalRoomData r;
    MemberReader in(object, ClassName, error);
    in.Get("BGID", r.BGID);
    in.GetRecords("localRoomDataItems", r.localRoomDataItems);
    in.Get("SaveID", r.SaveID);
    if (!in.Ok()) return std::nullopt;
    return r;
}

NrbfValue::ObjectPtr LocalMakerRoleData::ToNrbf() const {
    const Classes& c = Records();
    auto o = std::make_shared<NrbfObject>(c.maker);
    o->Set("makerRoleItems", RecordList(c.roomItems, makerRoleItems));
    o->Set("SaveID", SaveID);
    return o;
}

std::optional<LocalMakerRoleData> LocalMakerRoleData::FromNrbf(const NrbfObject& object, std::string* error) {
    LocalMakerRoleData r;
    MemberReader in(object, ClassName, error);
    in.GetRecords("makerRoleItems", r.makerRoleItems);
    in.Get("SaveID", r.SaveID);
    if (!in.Ok()) return std::nullopt;
    return r;
}

NrbfValue::ObjectPtr SweetHeartBaby::ToNrbf() const {
    const Classes& c = Records();
    auto o = std::make_shared<NrbfObject>(c.baby);
    o->Set("BGID", BGID);
    o->Set("IsScheme", NrbfValue(IsScheme));
    o->Set("RoomDatas", RecordList(c.roomItems, RoomDatas));
    o->Set("RoleDatas", RecordList(c.roles, RoleDatas));
    o->Set("SaveID", SaveID);
    return o;
}

std::optional<SweetHeartBaby> SweetHeartBaby::FromNrbf(const NrbfObject& object, std::string* error) {
    SweetHeartBaby r;
    MemberReader in(object, ClassName, error);
    in.Get("BGID", r.BGID);
    in.Get("IsScheme", r.IsScheme);
    in.GetRecords("RoomDatas", r.RoomDatas);
    in.GetRecords("RoleDatas", r.RoleDatas);
    in.Get("SaveID", r.SaveID);
    if (!in.Ok()) return std::nullopt;
    return r;
}
