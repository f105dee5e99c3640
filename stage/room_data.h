#pragma once
// The selection shared by the home scene, the scene editor and the pose and face cells, and the
// home scene's placed characters.
#include <map>
#include <memory>

#include "framework/base/single_ton.h"
#include "stage/room_move_item.h"
#include "state/feature_records.h"

class SpineItem;

// Created on first use; the scene editor drops it when it is destroyed, and the next use starts
// with an empty selection. The palette's cells belong to the scene editor, which keeps them.
class RoomData : public SingleTon<RoomData> {
public:
    // Palette rows by category and id.
    std::map<RoomMoveType, std::map<int, RoomJsonObject>> RoomItemDataDic;
    RoomMoveType currentOpenGroup = RoomMoveType::classroom;
    // The selected object, whose assist frame is shown (kept when a background tap hides it).
    RoomMoveItemRef CurrentMoveItem;
    // The word the word colour picker recolours.
    RoomMoveItemRef CurrentColorMoveItem;
    // The home character last tapped: target of the pose and face cells outside the slide scene.
    std::weak_ptr<SpineItem> CurrentSelectRoleSpine;
    int adsNum = 0;

private:
    friend class SingleTon<RoomData>;
    RoomData() = default;
};

// The characters placed on the home scene: rig and scene object by the object's PoseSceneID, both
// filled together by the home screen. The scene objects read them on tap, delete and drop.
class MakerSceneRoles : public SingleTon<MakerSceneRoles> {
public:
    std::map<int, std::shared_ptr<SpineItem>> MakerSceneRoleSpineDict;
    std::map<int, RoomMoveItemRef> MakerSceneRoleItemDict;

private:
    friend class SingleTon<MakerSceneRoles>;
    MakerSceneRoles() = default;
};
