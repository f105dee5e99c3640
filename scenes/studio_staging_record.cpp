/*
 * Translates between the two nodes of a stage character and the flat record kept for it.
 * RoleRecord folds a mirror found on either node into the sign of RoleReverseX, and Place writes
 * that sign back to the rotation node, so the two have to change together. The overloads for
 * StudioMoveRoleItem wrap those for plain nodes and exchange the local angle for the scene one.
 * The remaining helpers translate preset pose ids and check ids against the MakerCommonData
 * tables.
 */
#include "scenes/studio_staging_record.h"

#include <charconv>
#include <cmath>

#include "engine/ui/node.h"
#include "stage/room_factory.h"
#include "scenes/studio_move_role_item.h"
#include "stage/room_move_item.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"

namespace {

// Zero counts as positive, so multiplying by the result never wipes out a mirror.
float SignOf(float value) { return value < 0 ? -1.0f : 1.0f; }

// An angle as the scene reports it: 0 up to 360.
float NormalisedAngle(float degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below, while 725 gives 5.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which would fall outside
    // the range.
    return angle >= 360.0f ? 0.0f : angle;
}

} // namespace

LocalRoleData StudioStagingRecord::RoleRecord(const engine::Node& position, const engine::Node& rotation,
                                              const SpineItem* rig, const Names& names) {
    LocalRoleData record;
    const engine::Vec2 at = position.LocalPosition();
    record.posX = at.x;
    record.posY = at.y;
    record.posZ = 0;
    // A character mirrored on its position node is recorded as mirrored on its rotation node.
    const engine::Vec2 size = position.LocalScale();
    // Position x scale -0.8 with rotation x scale 1 is stored as size 0.8 and mirror -1. If both
    // are negative the mirrors cancel and the stored mirror is positive.
    const float sign = SignOf(size.x);
    record.RoleScaleX = std::fabs(size.x);
    record.RoleScaleY = std::fabs(size.y);
    record.RoleScaleZ = std::fabs(size.x);
    record.scale = record.RoleScaleX;
    record.RoleRotationZ = NormalisedAngle(rotation.Rotation());
    record.RoleReverseX = rotation.LocalScale().x * sign;
    record.RoleSiblingIndex = position.SiblingIndex();
    record.PoseName = names.pose;
    record.FaceName = names.face;
    // Without a rig the colours and worn ids keep their defaults.
    if (rig) {
        record.HairColor = rig->HairColorID();
        record.BodyColor = rig->BodyColorID();
        record.DressIDList = rig->SaveData.Keys();
        record.RoleDataIDList() = record.DressIDList;
    }
    return record;
}

LocalRoleData StudioStagingRecord::RoleRecord(const StudioMoveRoleItem& character) {
    const engine::Node* position = character.RectTrans();
    const engine::Node* rotation = character.RotateTrans();
    // Gives a default record, which StageStaging still stores, so later records keep their
    // positions.
    if (!position || !rotation) return {};
    LocalRoleData record =
        RoleRecord(*position, *rotation, character.GetSpineItem(), {character.PoseName, character.FaceName});
    // Replaces the local angle stored by the other overload; Place feeds it back through
    // SetSceneRotation.
    record.RoleRotationZ = character.SceneRotation();
    return record;
}

LocalRoomDataItem StudioStagingRecord::RoomRecord(const RoomMoveItem& item) { return RoomFactory::RecordOf(item); }

void StudioStagingRecord::Place(engine::Node& position, engine::Node& rotation, const LocalRoleData& record,
                                bool isScheme) {
    position.SetLocalPosition({record.posX, record.posY});
    // A preset's scale holds size and mirror in one number: -0.5 gives size 0.5 and mirror -1. The
    // rotation node's angle is not touched.
    if (isScheme) {
        // A preset without a size stands at its natural size rather than vanishing.
        const float size = record.scale == 0 ? 1.0f : std::fabs(record.scale);
        position.SetLocalScale({size, size});
        rotation.SetLocalScale({SignOf(record.scale), 1});
        return;
    }
    // A negative RoleScaleX is moved over as a mirror: -0.8 with RoleReverseX 1 gives size 0.8 and
    // mirror -1.
    const float sign = SignOf(record.RoleScaleX);
    position.SetLocalScale({std::fabs(record.RoleScaleX), std::fabs(record.RoleScaleY)});
    rotation.SetRotation(record.RoleRotationZ);
    // A mirror of 0 would flatten the character to nothing, so it is read as 1.
    const float mirror = record.RoleReverseX == 0 ? 1.0f : record.RoleReverseX;
    rotation.SetLocalScale({mirror * sign, 1});
}

void StudioStagingRecord::Place(StudioMoveRoleItem& character, const LocalRoleData& record, bool isScheme) {
    engine::Node* position = character.RectTrans();
    engine::Node* rotation = character.RotateTrans();
    if (!position || !rotation) return;
    Place(*position, *rotation, record, isScheme);
    // Comes last, because the call above has just written the same number as a local angle.
    if (!isScheme) character.SetSceneRotation(record.RoleRotationZ);
}

std::string StudioStagingRecord::PresetPoseName(std::string_view poseName) {
    static constexpr std::pair<std::string_view, std::string_view> kPoses[] = {
        {"517020", "pose20"}, {"517013", "pose13"}, {"517001", "pose1"},
        {"517015", "pose15"}, {"517005", "pose5"},  {"517004", "pose4"},
    };
    for (const auto& [id, name] : kPoses) {
        if (poseName == id) return std::string(name);
    }
    return std::string(poseName);
}

bool StudioStagingRecord::IsKnownWornId(int id) {
    const MakerCommonData& catalogue = MakerCommonData::Instance();
    return catalogue.DressTableData.count(id) > 0 || catalogue.FaceTable.count(id) > 0;
}

int StudioStagingRecord::KnownFaceId(std::string_view faceName) {
    int id = 0;
    // The whole text has to be a number: "12a" stops early, a leading space is an error and a
    // value too big for int is out of range, and all three give 0.
    const auto [end, error] = std::from_chars(faceName.data(), faceName.data() + faceName.size(), id);
    if (faceName.empty() || error != std::errc() || end != faceName.data() + faceName.size()) return 0;
    return MakerCommonData::Instance().FaceTable.count(id) ? id : 0;
}
