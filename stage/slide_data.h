#pragma once
// State shared by the home photo mode and the slides: the selected scene object (target of the
// action, pose and face pickers), the slide characters' rigs and recorded poses, the flag that
// stops the photo mode's action loops, the presets handed to the first slide, the slide whose show
// plays, the frames' value-store settings and the capture objects of the "Screenshot" layer.
// Created on first use, it lives for the whole game.
#include <map>
#include <memory>
#include <vector>

#include "engine/store/value_store.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "stage/room_move_item.h"
#include "state/save_records.h"

class CaptureCamera;
class ScreenshotManager;
class SlideShow;
class SpineItem;
namespace engine {
class Canvas;
class Image;
} // namespace engine

class SlideData : public SingleTon<SlideData> {
public:
    bool IsInitedSweetHeart = false;
    std::vector<SweetHeartBaby> SweetHeartsSchemeList;
    int SlideRoleSceneID = 0;
    // The slide character last tapped; the pose and action cells act on it in the slide scene.
    std::weak_ptr<SpineItem> CurrentSelectRoleSpine;
    // The scene object last tapped (home photo mode, slide edit scene).
    RoomMoveItemRef CurrentSelectRole;
    // Rigs of characters placed in slide frames, by slide-scene id.
    std::map<int, std::weak_ptr<SpineItem>> SlideSceneSpineDict;
    // The pose a slide character had when its frame was opened for editing, by slide-scene id.
    std::map<int, int> SlideScenePoseDict;
    // The frames' records: AES with the value store's own password ("valueStore.password").
    engine::ValueStoreSettings EncryptSettings = engine::ValueStoreSettings::Aes();
    // The slide whose show plays or played last; empty once that slide is gone.
    std::weak_ptr<SlideShow> CurSlideItem;
    // While set, the photo mode's action loops stop at the end of their current animation.
    bool IsStopRoleAnim = false;

    // The capture objects of the "Screenshot" layer, each found once and kept (found again when
    // the layer was made anew); nullptr when the layer lacks it (logged once).
    ::ScreenshotManager* ScreenshotManager();
    engine::Node* SelectAreaTrans();
    CaptureCamera* MaskCamera();
    const engine::Canvas* ScreenshotCanvasScaler();
    // Made fully opaque (alpha 1, same colour) when first found.
    engine::Image* MaskImage();
    // Shows or hides the mask image's object.
    void SetMaskIamge(bool active);

    // Stops the photo-mode action loops; home characters without a pose blend to rest in 0.2 s.
    void ResetSlideAllRole();
    // Whether the home character with that key has a pose (PoseID above 0).
    bool GetHasPoseByPoseSceneID(int poseSceneID) const;
    // Hides the selected object's frame and drops the selection.
    void ResetSlideSelectRole();
    void ResetActionItemsBG();
    void ResetPoseItemsBG();
    void ResetFaceItemsBG();
    // The pose the selected slide character had when its frame was opened; 0 when none.
    int GetClickBeforePoseID() const;

private:
    friend class SingleTon<SlideData>;
    engine::Node* Lookup(engine::NodeHandle& cache, const char* path);
    engine::NodeHandle m_manager, m_selectArea, m_camera, m_mask;
    SlideData() { SweetHeartsSchemeList.reserve(30); }
};
