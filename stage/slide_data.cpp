#include "stage/slide_data.h"

#include "engine/anim/skeleton_graphic.h"
#include "stage/pose_item.h"
#include "stage/room_data.h"
#include "stage/stage_cells.h"
#include "state/rig/spine_item.h"

void SlideData::ResetSlideAllRole() {
    IsStopRoleAnim = true;
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    for (const auto& [key, rig] : roles.MakerSceneRoleSpineDict) {
        if (!rig || GetHasPoseByPoseSceneID(key)) continue;
        if (engine::SkeletonGraphic* graphic = rig->_SkeletonGraphic())
            graphic->GetAnimationState().SetEmptyAnimation(0, 0.2f);
    }
}

bool SlideData::GetHasPoseByPoseSceneID(int poseSceneID) const {
    const auto& items = MakerSceneRoles::Instance().MakerSceneRoleItemDict;
    const auto found = items.find(poseSceneID);
    const RoomMoveItem* item = found == items.end() ? nullptr : found->second.Get();
    return item && item->PoseID > 0;
}

void SlideData::ResetSlideSelectRole() {
    if (RoomMoveItem* selected = CurrentSelectRole.Get()) selected->DisAssist();
    CurrentSelectRole = {};
    CurrentSelectRoleSpine.reset();
}

void SlideData::ResetActionItemsBG() {
    for (const auto& cell : StageCells::Instance().ScreenActionItemList)
        if (auto live = cell.lock()) live->SetSelectBG(false);
}

void SlideData::ResetPoseItemsBG() {
    for (const auto& cell : StageCells::Instance().ScreenPoseItemList)
        if (cell) cell->SetSelectBg(false);
}

void SlideData::ResetFaceItemsBG() {
    for (const auto& cell : StageCells::Instance().ScreenFaceItemList)
        if (cell) cell->SetSelectedBg(false);
}

int SlideData::GetClickBeforePoseID() const {
    const RoomMoveItem* selected = CurrentSelectRole.Get();
    if (!selected) return 0;
    const auto found = SlideScenePoseDict.find(selected->SlideSceneID);
    return found == SlideScenePoseDict.end() ? 0 : found->second;
}
