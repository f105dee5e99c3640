#pragma once
// How the studio turns what stands on a stage into a staging record and back: one place for the
// record of a stage character and of a prop, and for putting a character's placement back on its
// two nodes, shared by the slot save, the slot thumbnails, the slide show and the slot edit.
//
// A stage character has a position node (position and overall size) and under it a rotation node
// "Item" (turn and mirror). Records keep the size positive on the position node and the mirror as
// the sign of the rotation node's x scale, whichever rule built the character, so that a staging
// saved and read again looks the same however often it goes round.
#include <string>
#include <string_view>

#include "state/save_records.h"

namespace engine {
class Node;
}
class RoomMoveItem;
class SpineItem;
class StudioMoveRoleItem;

class StudioStagingRecord {
public:
    // The names of the pose and the face a character shows (empty when none).
    struct Names {
        std::string pose;
        std::string face;
    };

    // A character's record as a slot stores it: local position, size and sibling index of the
    // position node, the rotation node's angle and mirror, the rig's colours and worn ids (twice:
    // DressIDList and RoleDataIDList), the pose and face names. OnlyID and the rest stay default.
    static LocalRoleData RoleRecord(const engine::Node& position, const engine::Node& rotation, const SpineItem* rig,
                                    const Names& names);
    // The same for a stage character, its angle taken in scene space.
    static LocalRoleData RoleRecord(const StudioMoveRoleItem& character);
    // A prop's, word's or chat bubble's record as a slot stores it (the scene factory's record:
    // ID, type, local position, size, mirror, angle, a word's colour and a bubble's text).
    static LocalRoomDataItem RoomRecord(const RoomMoveItem& item);

    // Puts a character record's placement on its nodes. A preset (isScheme) gives the local position
    // and `scale`; a saved record gives the local position, the RoleScale and the rotation node's
    // angle and mirror. Either way the size goes on the position node and the mirror on the rotation
    // node's x.
    static void Place(engine::Node& position, engine::Node& rotation, const LocalRoleData& record, bool isScheme);
    // The same for a stage character, a saved angle turned in scene space; nothing when its nodes
    // are gone.
    static void Place(StudioMoveRoleItem& character, const LocalRoleData& record, bool isScheme);

    // The skeleton animation of a preset's pose id ("517020" gives "pose20"); any other text as it is.
    static std::string PresetPoseName(std::string_view poseName);

    // Whether a worn id or face may be put on a rig: a row of the dress table or the face table.
    static bool IsKnownWornId(int id);
    // FaceName as an id of the face table, or 0 when it is empty, not a number or unknown.
    static int KnownFaceId(std::string_view faceName);
};
