#pragma once
// The scene object factory: turns saved records of props, words and chat bubbles back into scene
// objects under a node, unselected, in record order (later records draw on top). Characters are
// placed by their screens, never here. The game state's LocalDataManager reaches it through its
// registration.
#include "state/rig/local_data_manager.h"

class RoomMoveItem;

class RoomFactory final : public RoomObjectFactory {
public:
    void CreateRoomInstance(const LocalRoomData& scene, engine::Node* parent) override;
    void cleanAllItem(engine::Node* parent) override;
    void CreateRoomItem(const LocalRoomDataItem& record, engine::Node* parent) override;

    // The template of a record kind: "prefabs/RoomMoveItem" for props (1 to 19) and words (21),
    // "prefabs/RoomChatItem" for chat bubbles (20), "" for anything else.
    static const char* TemplateOf(RoomMoveType type);
    // The record a save stores for a prop, word or chat bubble: kind and id (0 and 0 for a kind
    // outside 1 to 21), local position, y scale, mirror flag, picture angle, a bubble's text, a
    // word's colour.
    static LocalRoomDataItem RecordOf(const RoomMoveItem& item);
};
