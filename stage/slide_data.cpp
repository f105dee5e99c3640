/*
 * Holds the selection and capture state that the home photo mode and the slides share, and resets
 * it. The resets reach into the role dictionaries and the cell lists kept by other singletons,
 * skipping entries that are gone. The capture accessors all go through Lookup, which searches the
 * "Screenshot" layer and caches a node handle per object.
 */
#include "stage/slide_data.h"

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/screenshot_manager.h"
#include "stage/pose_item.h"
#include "stage/room_data.h"
#include "stage/stage_cells.h"
#include "state/rig/spine_item.h"

void SlideData::ResetSlideAllRole() {
    IsStopRoleAnim = true;
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    for (const auto& [key, rig] : roles.MakerSceneRoleSpineDict) {
        // Both dictionaries use the same key, so it also finds the character's scene object. A
        // posed character is skipped and keeps its pose.
        if (!rig || GetHasPoseByPoseSceneID(key)) continue;
        if (engine::SkeletonGraphic* graphic = rig->_SkeletonGraphic())
            graphic->GetAnimationState().SetEmptyAnimation(0, 0.2f);
    }
}

bool SlideData::GetHasPoseByPoseSceneID(int poseSceneID) const {
    const auto& items = MakerSceneRoles::Instance().MakerSceneRoleItemDict;
    const auto found = items.find(poseSceneID);
    const RoomMoveItem* item = found == items.end() ? nullptr : found->second.Get();
    // A key without an entry, or whose object was destroyed, counts as having no pose.
    return item && item->PoseID > 0;
}

void SlideData::ResetSlideSelectRole() {
    // The frame is hidden while the reference still leads to the object; after the next line it
    // could no longer be reached.
    if (RoomMoveItem* selected = CurrentSelectRole.Get()) selected->DisAssist();
    CurrentSelectRole = {};
    CurrentSelectRoleSpine.reset();
}

void SlideData::ResetActionItemsBG() {
    // Action cells are held weakly here, unlike the pose and face cells, so each one is locked
    // before use.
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
    // A result of 0 covers no selection and no record alike.
    return found == SlideScenePoseDict.end() ? 0 : found->second;
}

engine::Node* SlideData::Lookup(engine::NodeHandle& cache, const char* path) {
    // The handle empties when its node is destroyed, so a rebuilt layer is searched again. A
    // failed search stores an empty handle, so the next call tries once more, while the path as
    // log key keeps the error to one line.
    if (engine::Node* found = cache.Get()) return found;
    engine::Node* layer = PhotoServices::Current().screenshotLayer.Get();
    engine::Node* found = layer ? layer->TryFind(path) : nullptr;
    if (!found) engine::Log::Once(engine::LogLevel::Error, path, std::string("slides: no Screenshot/") + path);
    cache = engine::NodeHandle(found);
    return found;
}

ScreenshotManager* SlideData::ScreenshotManager() {
    engine::Node* node = Lookup(m_manager, "ScreenshotManager");
    // The leading :: is needed because inside this class the plain name means the method, not the
    // component type.
    return node ? node->GetComponent<::ScreenshotManager>() : nullptr;
}

engine::Node* SlideData::SelectAreaTrans() { return Lookup(m_selectArea, "ScreenshotCutterCanvas/SelectionArea"); }

CaptureCamera* SlideData::MaskCamera() {
    engine::Node* node = Lookup(m_camera, "Camera");
    return node ? node->GetComponent<CaptureCamera>() : nullptr;
}

const engine::Canvas* SlideData::ScreenshotCanvasScaler() {
    engine::UiRoot* ui = PhotoServices::Current().ui;
    return ui ? &ui->GetCanvasComponent(engine::CanvasLayer::CanvasTips) : nullptr;
}

engine::Image* SlideData::MaskImage() {
    // This must be read before Lookup fills the handle. Only a newly found mask is made opaque, so
    // an alpha set later survives further calls.
    const bool known = m_mask.Get() != nullptr;
    engine::Node* node = Lookup(m_mask, "MaskCanvas/Mask");
    engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (image && !known) image->SetAlpha(1);
    return image;
}

void SlideData::SetMaskIamge(bool active) {
    // Showing goes through MaskImage, so the first call also sets the alpha to 1.
    if (engine::Image* image = MaskImage()) image->GetNode().SetActive(active);
}
