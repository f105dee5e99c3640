#pragma once
// The picker cells the home screen builds and the selection resets clear: the pose cells of the
// home pose drawer and of the photo mode, the face cells of the photo mode, and the photo mode's
// action cells (the home's own class, reached through ActionCell). The home screen fills these
// lists when it builds its cells and empties them when it is destroyed.
#include <memory>
#include <vector>

#include "engine/ui/node.h"
#include "framework/base/single_ton.h"

class PoseItem;
class FaceItem;
class SpineItem;

// An action cell as the selection resets and the pose cells see it.
class ActionCell {
public:
    virtual ~ActionCell() = default;
    virtual void SetSelectBG(bool show) = 0;
    // The cell's node, which the slide editor borrows; nullptr once it is gone.
    virtual engine::Node* Node() const = 0;
};

// What WQ.CommonData.LastItemObj holds: the kind of the cell applied last and its node.
struct LastAppliedCell {
    enum class Kind { Action, Pose };
    Kind kind = Kind::Pose;
    engine::NodeHandle cell;
};

// The rig the photo-mode pickers act on: the selected slide character while the slide scene is
// shown, else the home character tapped last; nullptr when there is none.
std::shared_ptr<SpineItem> PickerTargetRig();
// Puts back what an action may have changed: setup pose, no animation tracks, every worn id worn
// again, the body and hair colours, then the face of the selected scene object (when above 0).
void RestoreOutfit(SpineItem& rig);
// Whether WQ.CommonData.LastItemObj holds a cell of that kind (false when it holds nothing).
bool LastAppliedWas(LastAppliedCell::Kind kind);

class StageCells : public SingleTon<StageCells> {
public:
    std::vector<std::shared_ptr<PoseItem>> DressAllPoseItemList; // home pose drawer
    std::vector<std::shared_ptr<PoseItem>> ScreenPoseItemList;   // photo-mode poses
    std::vector<std::shared_ptr<FaceItem>> ScreenFaceItemList;   // photo-mode faces
    std::vector<std::weak_ptr<ActionCell>> ScreenActionItemList; // photo-mode actions
    // The home screen's main interface root (hidden while the photo mode is shown).
    engine::NodeHandle MakerUI;

private:
    friend class SingleTon<StageCells>;
    StageCells() = default;
};
