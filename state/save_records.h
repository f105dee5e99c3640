#pragma once
// The save records, written one per file as MS-NRBF streams (see WQ::LocalDataManager). Each record
// maps onto a class of the game's module whose members are its fields in declaration order followed
// by the inherited `SaveID`: ints as Int32, floats as Single, bools as Boolean, texts as strings
// (an absent text is null), `RoomMoveType` as an enum of the module, lists as the standard generic
// list of their element type.
//
// Each record states its members once, in its field table (Fields(), see engine/store/nrbf_fields.h);
// the class written to the stream, ToNrbf, FromNrbf and the peer program's C# classes of the tests
// all come from it.
//
// FromNrbf accepts an object of the record's class with every member of the right type, and gives
// none with a reason otherwise (a wrong class, a missing member, a value of another type).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/nrbf_fields.h"
#include "engine/store/nrbf_value.h"
#include "state/equip_types.h"
#include "state/local_data.h"

template <>
struct engine::NrbfEnumName<RoomMoveType> {
    static constexpr std::string_view value = "RoomMoveType";
};

// One object placed on a scene (or a character placed on the home scene: SaveID = its save id).
class LocalRoomDataItem : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "LocalRoomDataItem";

    float posX = 0;
    float posY = 0;
    RoomMoveType type = RoomMoveType::None;
    int ID = 0;
    int PoseID = 0;
    int FaceID = 0;
    std::optional<std::string> Text;
    float scale = 0;
    bool isTurn = false;
    std::optional<std::string> ColorString; // RRGGBBAA
    float RotateValue = 0;
    int onlyID = 0;

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<LocalRoomDataItem> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = LocalRoomDataItem;
        return WithBaseFields(
            engine::NrbfField{"posX", &R::posX},
            engine::NrbfField{"posY", &R::posY},
            engine::NrbfField{"type", &R::type},
            engine::NrbfField{"ID", &R::ID},
            engine::NrbfField{"PoseID", &R::PoseID},
            engine::NrbfField{"FaceID", &R::FaceID},
            engine::NrbfField{"Text", &R::Text},
            engine::NrbfField{"scale", &R::scale},
            engine::NrbfField{"isTurn", &R::isTurn},
            engine::NrbfField{"ColorString", &R::ColorString},
            engine::NrbfField{"RotateValue", &R::RotateValue},
            engine::NrbfField{"onlyID", &R::onlyID});
    }
    bool operator==(const LocalRoomDataItem&) const = default;
};

// A saved character.
class LocalRoleData : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "LocalRoleData";

    int ID = 0;
    int OnlyID = 0;
    int PoseID = 0;
    int PoseSceneID = 0;
    int FaceID = 0;
    float posX = 0, posY = 0, posZ = 0;
    float RoleScaleX = 0, RoleScaleY = 0, RoleScaleZ = 0;
    float RoleRotationX = 0, RoleRotationY = 0, RoleRotationZ = 0;
    float RoleReverseX = 0;
    int RoleSiblingIndex = 0;
    float scale = 0;
    bool isTurn = false;
    float RotateValue = 0;
    std::vector<int> DressIDList;           // worn ids of a character inside a staging
    std::optional<std::string> BodyColor;   // hex without "#"; unset in a new record
    std::optional<std::string> HairColor;
    std::optional<std::string> NickName;
    std::optional<std::string> Des;
    std::optional<std::string> PoseName;
    std::optional<std::string> FaceName;
    bool isFirend = false;
    bool isScheme = false;
    bool isSettedHairColor = false;

    // The worn ids of a saved character; created empty on first use.
    std::vector<int>& RoleDataIDList();
    // The ids selected per category at save time; created empty on first use.
    std::vector<int>& SelectData();
    const std::optional<std::vector<int>>& RawRoleData() const { return roleData; }
    const std::optional<std::vector<int>>& RawSelectData() const { return selectData; }

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<LocalRoleData> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = LocalRoleData;
        return WithBaseFields(
            engine::NrbfField{"ID", &R::ID},
            engine::NrbfField{"OnlyID", &R::OnlyID},
            engine::NrbfField{"PoseID", &R::PoseID},
            engine::NrbfField{"PoseSceneID", &R::PoseSceneID},
            engine::NrbfField{"FaceID", &R::FaceID},
            engine::NrbfField{"posX", &R::posX},
            engine::NrbfField{"posY", &R::posY},
            engine::NrbfField{"posZ", &R::posZ},
            engine::NrbfField{"RoleScaleX", &R::RoleScaleX},
            engine::NrbfField{"RoleScaleY", &R::RoleScaleY},
            engine::NrbfField{"RoleScaleZ", &R::RoleScaleZ},
            engine::NrbfField{"RoleRotationX", &R::RoleRotationX},
            engine::NrbfField{"RoleRotationY", &R::RoleRotationY},
            engine::NrbfField{"RoleRotationZ", &R::RoleRotationZ},
            engine::NrbfField{"RoleReverseX", &R::RoleReverseX},
            engine::NrbfField{"RoleSiblingIndex", &R::RoleSiblingIndex},
            engine::NrbfField{"scale", &R::scale},
            engine::NrbfField{"isTurn", &R::isTurn},
            engine::NrbfField{"RotateValue", &R::RotateValue},
            engine::NrbfField{"DressIDList", &R::DressIDList},
            engine::NrbfField{"BodyColor", &R::BodyColor},
            engine::NrbfField{"HairColor", &R::HairColor},
            engine::NrbfField{"NickName", &R::NickName},
            engine::NrbfField{"Des", &R::Des},
            engine::NrbfField{"PoseName", &R::PoseName},
            engine::NrbfField{"FaceName", &R::FaceName},
            engine::NrbfField{"isFirend", &R::isFirend},
            engine::NrbfField{"isScheme", &R::isScheme},
            engine::NrbfField{"roleData", &R::roleData},
            engine::NrbfField{"selectData", &R::selectData},
            engine::NrbfField{"isSettedHairColor", &R::isSettedHairColor});
    }
    bool operator==(const LocalRoleData&) const = default;

private:
    std::optional<std::vector<int>> roleData;   // null in the file until first used
    std::optional<std::vector<int>> selectData;
};

// A saved scene.
class LocalRoomData : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "LocalRoomData";

    int BGID = 0;
    std::vector<LocalRoomDataItem> localRoomDataItems; // in the order of the objects on screen

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<LocalRoomData> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = LocalRoomData;
        return WithBaseFields(
            engine::NrbfField{"BGID", &R::BGID},
            engine::NrbfField{"localRoomDataItems", &R::localRoomDataItems});
    }
    bool operator==(const LocalRoomData&) const = default;
};

// The characters placed on the home scene; always saved with save id 0.
class LocalMakerRoleData : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "LocalMakerRoleData";

    std::vector<LocalRoomDataItem> makerRoleItems;

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<LocalMakerRoleData> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = LocalMakerRoleData;
        return WithBaseFields(
            engine::NrbfField{"makerRoleItems", &R::makerRoleItems});
    }
    bool operator==(const LocalMakerRoleData&) const = default;
};

// A studio staging or slide frame; SaveID = the slot 0 to 19.
class SweetHeartBaby : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "SweetHeartBaby";

    int BGID = 0;
    bool IsScheme = false;
    std::vector<LocalRoomDataItem> RoomDatas;
    std::vector<LocalRoleData> RoleDatas;

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<SweetHeartBaby> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = SweetHeartBaby;
        return WithBaseFields(
            engine::NrbfField{"BGID", &R::BGID},
            engine::NrbfField{"IsScheme", &R::IsScheme},
            engine::NrbfField{"RoomDatas", &R::RoomDatas},
            engine::NrbfField{"RoleDatas", &R::RoleDatas});
    }
    bool operator==(const SweetHeartBaby&) const = default;
};

// The placement of one character on the studio stage; SaveID = the character's save id.
class StudioSaveData : public WQ::LocalData {
public:
    static constexpr std::string_view ClassName = "StudioSaveData";

    bool IsInstantiateRole = false;
    bool IsReverseRight = true; // false: mirrored
    bool IsSelected = false;
    std::optional<std::string> ActionName;
    std::optional<std::string> PoseName;
    std::optional<std::string> FaceName; // the face id in decimal
    float RolePosX = 0, RolePosY = 0, RolePosZ = 0;          // anchored position
    float RoleScaleX = 0, RoleScaleY = 0, RoleScaleZ = 0;    // position node's scale
    float RoleRotationX = 0, RoleRotationY = 0, RoleRotationZ = 0; // rotation node, degrees, scene space
    float RoleReverseX = 0;                                  // rotation node's x scale: 1 or -1
    std::optional<std::string> HairColor; // never filled
    std::optional<std::string> BodyColor; // never filled
    std::optional<std::vector<int>> DressIDList; // never filled
    int RoleSiblingIndex = 0;

    engine::NrbfValue::ObjectPtr ToNrbf() const;
    static std::optional<StudioSaveData> FromNrbf(const engine::NrbfObject& object, std::string* error);

    // The members in the module's order; SaveID comes last.
    static constexpr auto Fields() {
        using R = StudioSaveData;
        return WithBaseFields(
            engine::NrbfField{"IsInstantiateRole", &R::IsInstantiateRole},
            engine::NrbfField{"IsReverseRight", &R::IsReverseRight},
            engine::NrbfField{"IsSelected", &R::IsSelected},
            engine::NrbfField{"ActionName", &R::ActionName},
            engine::NrbfField{"PoseName", &R::PoseName},
            engine::NrbfField{"FaceName", &R::FaceName},
            engine::NrbfField{"RolePosX", &R::RolePosX},
            engine::NrbfField{"RolePosY", &R::RolePosY},
            engine::NrbfField{"RolePosZ", &R::RolePosZ},
            engine::NrbfField{"RoleScaleX", &R::RoleScaleX},
            engine::NrbfField{"RoleScaleY", &R::RoleScaleY},
            engine::NrbfField{"RoleScaleZ", &R::RoleScaleZ},
            engine::NrbfField{"RoleRotationX", &R::RoleRotationX},
            engine::NrbfField{"RoleRotationY", &R::RoleRotationY},
            engine::NrbfField{"RoleRotationZ", &R::RoleRotationZ},
            engine::NrbfField{"RoleReverseX", &R::RoleReverseX},
            engine::NrbfField{"HairColor", &R::HairColor},
            engine::NrbfField{"BodyColor", &R::BodyColor},
            engine::NrbfField{"DressIDList", &R::DressIDList},
            engine::NrbfField{"RoleSiblingIndex", &R::RoleSiblingIndex});
    }
    bool operator==(const StudioSaveData&) const = default;
};
