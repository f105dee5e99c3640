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

// An action cell as the selection resets and the pose cells see it.
class ActionCell {
public:
    virtual ~ActionCell() = default;
    virtual void SetSelectBG(bool show) = 0;
};

// What WQ.CommonData.LastItemObj holds: the kind of the cell applied last and its node.
struct LastAppliedCell {
    enum class Kind { Action, Pose };
    Kind kind = Kind::Pose;
    engine::NodeHandle cell;
};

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
