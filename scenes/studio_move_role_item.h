#pragma once
// A character on the studio stage (and in a staging slot's thumbnail or slide show): the object of
// "prefabs/StudioMoveRoleItem", whose root is the position node (position and overall scale), its
// child "Item" the rotation node (turn and mirror) and "Item/Role" the rig's parent. The selected
// character follows drags and taps on the background; dragged over the action, pose and face
// picker it pushes the picker to the other side of the screen and back. It keeps the names of its
// action, pose and face and plays them on its rig.
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/equip_types.h"

class SpineItem;

class StudioMoveRoleItem final : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/StudioMoveRoleItem";
    static constexpr float kCloseBtnPosOffset = 425;

    // Makes a stage character of a node instantiated from kTemplate: finds "Item", the picker
    // lookups and their current places, and starts the per-press check.
    static StudioMoveRoleItem* AttachTo(engine::Node& object);

    void BindSpineItem(std::shared_ptr<SpineItem> rig) { mSpineItem = std::move(rig); }
    SpineItem* GetSpineItem() const { return mSpineItem.get(); }
    const std::shared_ptr<SpineItem>& SpineItemPtr() const { return mSpineItem; }
    void SetAnchorPosition(float x, float y);

    engine::Node* RectTrans() const { return NodePtr(); }
    engine::Node* RotateTrans() const { return mRotateTrans.Get(); }

    void OnPreviewModeChangedHandler(bool controlsShown) { mIsCheckIsOverlap = controlsShown; }

    // Action, "Idle", "Idle", again (reset and face each time), until the track is replaced.
    void PlayActionAnimationLoop();
    // The pose once; the character keeps its last frame.
    void PlayPoseAnimation();
    void PlayFaceAnimation();
    void PlayActionAnimationOnce();
    // Setup pose, no animation, every worn id and both colours again.
    void clearAnimation();

    void DestroySelfObj();
    void Dispose() { mSpineItem.reset(); }

    // The per-press check: a tap on the background moves the selected character there.
    void checkScreeClick();
    // The picker moves aside (or home) when this character, selected, covers it.
    void checkIsOverlap();

    // The rotation node's angle in scene space, in [0, 360); setting turns it to that scene angle.
    float SceneRotation() const;
    void SetSceneRotation(float degrees);

    RoomMoveType MoveType = RoomMoveType::None;
    std::string ActionName;
    std::string PoseName;
    std::string FaceName;
    bool IsCanMoveSelf = false;
    bool IsReverseRight = true;
    bool mIsCheckIsOverlap = false;
    float mCloseBtnPosOffset = kCloseBtnPosOffset;
    bool right = true;
    engine::Vec2 mTargetRectTransAnchorPos{};
    engine::Vec2 mCloseBtnRectTransChorPos{};
    engine::Vec2 mOffset{};

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;

private:
    void setDragOffset(engine::PointerEventData& data);
    void setDragPosition(engine::PointerEventData& data);

    engine::NodeHandle mRotateTrans;
    engine::NodeHandle mTargetRectTrans;
    engine::NodeHandle mCloseBtnRectTrans;
    std::shared_ptr<SpineItem> mSpineItem;
};
