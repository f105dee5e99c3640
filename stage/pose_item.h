#pragma once
// The pose and face picker cells: a tap applies the pose or face to the scene object selected last
// (SlideData.CurrentSelectRole); a locked row is unlocked by a rewarded video and applied on the
// next tap. Each cell keeps its row; flag changes go to the row and to the stored dictionary.
#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "state/catalogue_records.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// The cell's children: "show" (icon), "ads" (ad badge), "selected" (frame), "new" (new badge).
struct CellParts {
    engine::NodeHandle Trans, mShowImage, mAdsImage, mSelectedImage, mNewImage;
    engine::Button* mBtn = nullptr;
    explicit CellParts(engine::Node* node);
};

class PoseItem {
public:
    PoseItem(engine::Node* node, const PoseTable& row, bool isInCapture);
    void Init();
    void SetSelectBg(bool show);
    // Shows the frame on the cells of the list on show whose pose is this one.
    void SetSelectedBg();
    void OnPoseItemBtnClick();
    void PlayRewardAds();
    void RolePoseCallback();

    int Id() const { return PoseData.ID; }
    int CompareTo(const PoseItem& other) const { return other.Id() == Id() ? 0 : -1; }
    engine::Node* Node() const { return m_parts.Trans.Get(); }
    bool SelectShown() const;

    PoseTable PoseData;
    bool IsInCapture = false;

private:
    CellParts m_parts;
    engine::Lifetime m_life;
};

class FaceItem {
public:
    FaceItem(engine::Node* node, const FaceTable& row);
    void Init();
    void SetSelectedBg(bool show);
    // Shows the frame on the photo-mode face cells whose face is this one.
    void ShowSelectedBg();
    void OnFaceItemBtnClick();
    void PlayRewardAds();
    void RoleFaceCallback();

    int Id() const { return FaceData.ID; }
    int CompareTo(const FaceItem& other) const { return other.Id() == Id() ? 0 : -1; }
    engine::Node* Node() const { return m_parts.Trans.Get(); }
    bool SelectShown() const;

    FaceTable FaceData;

private:
    CellParts m_parts;
    engine::Lifetime m_life;
};
