#pragma once
// State shared by the home photo mode and the slides: the selected scene object (target of the
// action, pose and face pickers), the slide characters' rigs and recorded poses, and the flag that
// stops the photo mode's action loops. Created on first use, it lives for the whole game.
#include <map>
#include <memory>
#include <vector>

#include "framework/base/single_ton.h"
#include "stage/room_move_item.h"
#include "state/save_records.h"

class SpineItem;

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
    // While set, the photo mode's action loops stop at the end of their current animation.
    bool IsStopRoleAnim = false;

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
    SlideData() { SweetHeartsSchemeList.reserve(30); }
};
