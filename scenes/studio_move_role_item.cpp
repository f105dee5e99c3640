/*
 * Moves, turns and animates one stage character and shifts the picker out of its way. A drag and a
 * background tap both set the world position and then test for overlap with the picker; a drag
 * also broadcasts a request to restack the characters. IsCanMoveSelf gates these movements, so an
 * unselected character stays put. The Play methods read the stored action, pose and face names and
 * do nothing until BindSpineItem has supplied a rig.
 */
#include "scenes/studio_move_role_item.h"

#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_root.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "scenes/studio_static_tool.h"
#include "state/event_keys.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

// fmod keeps the sign, so -90 stays -90 and becomes 270, while 725 becomes 5. The last test
// catches a tiny negative angle whose sum with 360 rounds to 360 itself.
float Normalised(float degrees) {
    float angle = std::fmod(degrees, 360.f);
    if (angle < 0) angle += 360.f;
    return angle >= 360.f ? 0.f : angle;
}

} // namespace

StudioMoveRoleItem* StudioMoveRoleItem::AttachTo(engine::Node& object) {
    auto* item = object.AddComponent<StudioMoveRoleItem>();
    item->mRotateTrans = engine::NodeHandle(object.FindChild("Item"));
    StudioStaticTool& tool = StudioStaticTool::Instance();
    item->mTargetRectTrans = engine::NodeHandle(tool.GridItemScrollViewRectTrans());
    item->mCloseBtnRectTrans = engine::NodeHandle(tool.CloseGridItemScrollViewRectBtnTrans());
    // These places are the picker's home, whose heights checkIsOverlap reuses, so they are read
    // before this character can move anything.
    if (engine::Node* grid = item->mTargetRectTrans.Get()) item->mTargetRectTransAnchorPos = grid->AnchoredPosition();
    if (engine::Node* close = item->mCloseBtnRectTrans.Get()) item->mCloseBtnRectTransChorPos = close->AnchoredPosition();
    // Bound to the object's lifetime, as the press event may be raised after the character is
    // destroyed.
    WQ::EventCenter::AddListener<WQ::FrameEventType::OnMouseClickDown>(
        WQ::Bind(item, &StudioMoveRoleItem::checkScreeClick, object.Lifetime()));
    return item;
}

void StudioMoveRoleItem::SetAnchorPosition(float x, float y) { GetNode().SetAnchoredPosition({x, y}); }

uint32_t StudioMoveRoleItem::PointerEventMask() const {
    using K = engine::PointerEventKind;
    return K::InitializePotentialDrag | K::BeginDrag | K::Drag | K::EndDrag;
}

void StudioMoveRoleItem::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) {
    using K = engine::PointerEventKind;
    if (kind == K::BeginDrag) {
        // The offset has to be known before the first position is set. With the node at (100, 50)
        // and the press at (90, 40) it is (10, 10), so a pointer at (200, 40) puts the node at
        // (210, 50).
        setDragOffset(data);
        setDragPosition(data);
    } else if (kind == K::Drag) {
        setDragPosition(data);
    } else {
        return;
    }
    checkIsOverlap();
    WQ::EventCenter::Broadcast<EventType::StudioRefreshSceneMoveRoleLayer>();
}

void StudioMoveRoleItem::setDragOffset(engine::PointerEventData& data) {
    if (!IsCanMoveSelf || !data.root) return;
    // From where the press began, so the grab point stays under the finger past the drag threshold.
    const engine::Vec2 point = data.root->ScreenToWorld(data.pressPosition);
    const engine::Vec2 world = GetNode().WorldPosition();
    mOffset = {world.x - point.x, world.y - point.y};
}

void StudioMoveRoleItem::setDragPosition(engine::PointerEventData& data) {
    if (!IsCanMoveSelf || !data.root) return;
    const engine::Vec2 point = data.root->ScreenToWorld(data.position);
    GetNode().SetWorldPosition({point.x + mOffset.x, point.y + mOffset.y});
}

void StudioMoveRoleItem::checkScreeClick() {
    if (!IsCanMoveSelf || IsDestroyed()) return;
    StudioStaticTool& tool = StudioStaticTool::Instance();
    if (!tool.IsSelectedMainBG()) return;
    engine::UiRoot* ui = tool.UIEventSystem();
    if (!ui) return;
    // No drag offset applies here: the node's own position lands on the pointer.
    GetNode().SetWorldPosition(ui->ScreenToWorld(ui->Events().PointerPosition()));
    checkIsOverlap();
}

void StudioMoveRoleItem::checkIsOverlap() {
    engine::Node* grid = mTargetRectTrans.Get();
    engine::Node* close = mCloseBtnRectTrans.Get();
    if (!mIsCheckIsOverlap || !grid || !close || !IsCanMoveSelf) return;
    if (!StudioStaticTool::IsRectTransformOverlap(GetNode(), *grid)) return;
    // Each overlap flips the side. The first turns right to false and mirrors the picker: for x =
    // 300 the grid goes to -300 and the close button to 425 - 300 = 125, both at their recorded
    // heights. The next overlap sends both home.
    right = !right;
    StudioStaticTool& tool = StudioStaticTool::Instance();
    if (!right) {
        const float x = tool.GetWillChangeAnchorPosX();
        grid->SetAnchoredPosition({-x, mTargetRectTransAnchorPos.y});
        close->SetAnchoredPosition({mCloseBtnPosOffset - x, mCloseBtnRectTransChorPos.y});
    } else {
        tool.ResetGridItemScrollViewPos();
        tool.ResetCloseGridItemScrollViewBtnPos();
    }
}

float StudioMoveRoleItem::SceneRotation() const {
    float angle = 0;
    // Adds the turns of "Item" and its ancestors, so a rotated parent counts too.
    for (const engine::Node* node = mRotateTrans.Get(); node; node = node->Parent()) angle += node->Rotation();
    return Normalised(angle);
}

void StudioMoveRoleItem::SetSceneRotation(float degrees) {
    engine::Node* rotate = mRotateTrans.Get();
    if (!rotate) return;
    float parents = 0;
    for (const engine::Node* node = rotate->Parent(); node; node = node->Parent()) parents += node->Rotation();
    // The inverse of SceneRotation: for a scene angle of 90 under parents that add up to 30, the
    // node itself is set to 60.
    rotate->SetRotation(degrees - parents);
}

void StudioMoveRoleItem::clearAnimation() {
    if (mSpineItem) SpineManager::Instance().ClearSpineAnimation(*mSpineItem);
}

void StudioMoveRoleItem::PlayActionAnimationLoop() {
    if (!mSpineItem) return;
    if (ActionName.empty()) {
        // Without an action the old animation is cleared first and the face worn afterwards, so
        // the clear cannot take the face off.
        clearAnimation();
        PlayFaceAnimation();
        return;
    }
    // Each cycle starts from the setup look and wears the current face again.
    const StudioMoveRoleItemRef self(this);
    // The callback holds a weak reference, because the rig can go on looping after the character
    // is destroyed.
    SpineManager::Instance().PlayAnimationWithIdle(mSpineItem, ActionName, [self](SpineItem&) {
        if (StudioMoveRoleItem* item = self.Get()) item->PlayFaceAnimation();
    });
}

void StudioMoveRoleItem::PlayPoseAnimation() {
    // An empty pose name leaves the running animation alone, unlike an empty action name in the
    // loop.
    if (mSpineItem && !PoseName.empty()) SpineManager::Instance().PlayAnimationOnce(*mSpineItem, PoseName);
}

void StudioMoveRoleItem::PlayFaceAnimation() {
    if (mSpineItem && !FaceName.empty()) mSpineItem->WearOn(FaceName);
}

void StudioMoveRoleItem::PlayActionAnimationOnce() {
    if (!mSpineItem || ActionName.empty()) return;
    SpineManager::Instance().PlayAnimationOnce(*mSpineItem, ActionName);
    PlayFaceAnimation();
}

void StudioMoveRoleItem::DestroySelfObj() { GetNode().Destroy(); }
