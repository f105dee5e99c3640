/*
 * Picks the rig that the pickers act on, undoes an action's changes to a rig, and tells which kind
 * of cell was applied last.
 */
#include "stage/stage_cells.h"

#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "framework/tables/common_data.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "state/rig/spine_item.h"

std::shared_ptr<SpineItem> PickerTargetRig() {
    const std::weak_ptr<SpineItem>& rig = WQ::CommonData::Instance().IsInSlideScene
                                              ? SlideData::Instance().CurrentSelectRoleSpine
                                              : RoomData::Instance().CurrentSelectRoleSpine;
    return rig.lock();
}

void RestoreOutfit(SpineItem& rig) {
    const RoomMoveItem* selected = RoomData::Instance().CurrentMoveItem.Get();
    const int face = selected ? selected->FaceID : 0;
    // Both colours are read before the pose is reset and set again once the worn ids are back on.
    const std::optional<std::string> hair = rig.HairColorID();
    const std::optional<std::string> body = rig.BodyColorID();
    if (engine::Skeleton* skeleton = rig._Skeleton()) skeleton->SetToSetupPose();
    if (engine::SkeletonGraphic* graphic = rig._SkeletonGraphic()) graphic->GetAnimationState().ClearTracks();
    for (int id : rig.SaveData.Keys()) rig.WearOn(std::to_string(id));
    rig.SetBodyColorID(body);
    rig.SetHairColorID(hair);
    // The face goes on last, over the restored outfit; 0 means no selection or no face.
    if (face > 0) rig.WearOn(std::to_string(face));
}

bool LastAppliedWas(LastAppliedCell::Kind kind) {
    // The pointer form of any_cast gives null for an empty or different value instead of throwing.
    const auto* last = std::any_cast<LastAppliedCell>(&WQ::CommonData::Instance().LastItemObj);
    return last && last->kind == kind;
}
