/*
 * Implements the movable scene object and its resize handle. AttachTo wires the template's
 * children to the component; a press then frames and selects the object, a drag moves it or drops
 * it on the "Delete" node, and a click makes it the target of the picker cells. The corner buttons
 * delete, raise, mirror and scale it, and the slider turns its picture. RoomData holds the framed
 * object, SlideData the last clicked one and MakerSceneRoles the home characters, so removing an
 * object also has to drop its dictionary entries.
 */
#include "stage/room_move_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ads_insert.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/tables/common_data.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/rig/html_color.h"

// ---- RoomMoveItemRef

RoomMoveItemRef::RoomMoveItemRef(RoomMoveItem* item) : m_node(item ? item->NodePtr() : nullptr) {}

// The component is looked up through the node on each call, so a reference whose node is gone
// gives nullptr instead of a dangling pointer. Callers test the result each time.
RoomMoveItem* RoomMoveItemRef::Get() const {
    engine::Node* node = m_node.Get();
    return node ? node->GetComponent<RoomMoveItem>() : nullptr;
}

// ---- creation

namespace {

engine::Button* ButtonAt(engine::Node& object, const char* path) {
    engine::Node* node = object.TryFind(path);
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

void ShowNode(const engine::NodeHandle& handle, bool show) {
    if (engine::Node* node = handle.Get()) node->SetActive(show);
}

bool IsCharacter(const RoomMoveItem& item) { return item.moveType == RoomMoveType::Role; }

} // namespace

RoomMoveItem* RoomMoveItem::AttachTo(engine::Node& object) {
    auto* item = object.AddComponent<RoomMoveItem>();
    // Children are found by path and may be absent; the pointer or handle then stays empty and the
    // code that uses it skips that part.
    item->mItemNode = object.TryFind("Item");
    item->mItemImage = item->mItemNode ? item->mItemNode->GetComponent<engine::Image>() : nullptr;
    item->mLineGo = engine::NodeHandle(object.TryFind("Line"));
    item->mHorup = engine::NodeHandle(object.TryFind("Line/horup"));
    item->mHordown = engine::NodeHandle(object.TryFind("Line/hordown"));
    item->mVerleft = engine::NodeHandle(object.TryFind("Line/verleft"));
    item->mVerright = engine::NodeHandle(object.TryFind("Line/verright"));
    item->mBtnGo = engine::NodeHandle(object.TryFind("Btn"));
    item->mSliderGo = engine::NodeHandle(object.TryFind("Slider"));
    // The listeners below capture the raw item pointer. Passing the object's lifetime with them
    // ends them with the object that owns the component.
    const engine::LifetimeRef life = object.Lifetime();
    if (engine::Button* button = ButtonAt(object, "Btn/leftup")) button->OnClicked().AddListener([item] { item->Delete(); }, life);
    if (engine::Button* button = ButtonAt(object, "Btn/rightup")) button->OnClicked().AddListener([item] { item->Top(); }, life);
    if (engine::Button* button = ButtonAt(object, "Btn/leftdown")) button->OnClicked().AddListener([item] { item->Turn(); }, life);
    if (engine::Node* handle = object.TryFind("Btn/rightdown")) {
        auto* scale = handle->GetComponent<ItemScale>();
        if (!scale) scale = handle->AddComponent<ItemScale>();
        // Bind() walks up two parents, so the handle must already sit in the object's tree.
        scale->Bind();
    }
    if (engine::Node* slider = item->mSliderGo.Get()) {
        item->mRotateSlider = slider->GetComponent<engine::Slider>();
        if (item->mRotateSlider)
            item->mRotateSlider->OnValueChanged().AddListener([item](float v) { item->OnSliderChange(v); }, life);
    }
    WQ::EventCenter::AddListener<EventType::OnScreenshootHideLine>(
        WQ::Bind(item, &RoomMoveItem::hideRoomItem, life));
    WQ::EventCenter::AddListener<EventType::SetPoseBtnStatus>(WQ::Bind(item, &RoomMoveItem::SetPoseBtnStatus, life));
    item->UnLockItem();
    // Called for its side effect: it links the bubble's label to the input field before text is
    // first set.
    item->Text();
    return item;
}

// ---- picture, place, tint, angle, text

void RoomMoveItem::SetSprite(engine::SpritePtr sprite) {
    if (!mItemImage) return;
    mItemImage->SetSprite(std::move(sprite));
    // The picture's size feeds LargestSize(), and the frame is laid out only once, so the sprite
    // has to be set before the first AutoSetLine().
    mItemImage->SetNativeSize();
}

void RoomMoveItem::SetOffset() {
    GameData& game = GameData::Instance();
    // Staggers new objects along a diagonal through the shared counter: with RoomPos at 20 this
    // one goes to (20, 20) and 30 is stored for the next.
    const int p = game.RoomPos();
    GetNode().SetAnchoredPosition({static_cast<float>(p), static_cast<float>(p)});
    game.RoomPos(p + 10);
}

std::string RoomMoveItem::ColorString() const {
    const engine::Color c = mItemImage ? mItemImage->GetColor() : engine::Color::White();
    // Clamping keeps each channel within two hex digits, so eight digits and the terminator fill
    // the buffer of 9. A colour of (1, 0.5, 0, 1) gives "FF8000FF", as 127.5 rounds to 128.
    const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

void RoomMoveItem::ColorString(std::string_view text) {
    // Takes the text without "#", the form the getter returns. Text that does not parse leaves the
    // colour as it was.
    const std::optional<engine::Color> parsed = ParseHtmlColor("#" + std::string(text));
    if (!parsed) return;
    outColor = *parsed;
    if (mItemImage) mItemImage->SetColor(outColor);
}

float RoomMoveItem::RotateValue() const {
    if (!mItemNode) return 0;
    // fmod keeps the sign, so negative angles are lifted by a full turn: -22.5 becomes 337.5 and
    // 450 becomes 90.
    float angle = std::fmod(mItemNode->Rotation(), 360.f);
    if (angle < 0) angle += 360.f;
    // Adding 360 to a tiny negative angle can round to exactly 360; returning 0 for it keeps the
    // result below 360.
    return angle >= 360.f ? 0.f : angle;
}

void RoomMoveItem::RotateValue(float degrees) {
    if (mItemNode) mItemNode->SetRotation(degrees);
}

engine::InputField* RoomMoveItem::Text() {
    // The search runs once, whether or not it succeeds. Objects without an input field then return
    // nullptr without searching the tree again.
    if (!mInputLooked) {
        mInputLooked = true;
        if (engine::Node* node = GetNode().TryFind("InputField")) mInputField = node->GetComponent<engine::InputField>();
        // The bubble's picture carries its label, so that the text turns with it.
        if (engine::Node* label = GetNode().TryFind("Item/Text"); label && mInputField && !mInputField->TextComponent())
            mInputField->SetTextComponent(label->GetComponent<engine::Text>());
    }
    return mInputField;
}

void RoomMoveItem::SetText(std::string text) {
    if (engine::InputField* field = Text()) field->SetText(std::move(text));
}

std::optional<std::string> RoomMoveItem::BubbleText() {
    // The bubble shows its text in its input field's label.
    engine::InputField* field = Text();
    // nullopt means there is no field at all; a bubble left blank gives an empty string.
    if (!field) return std::nullopt;
    return field->GetText();
}

// ---- lock, frame

void RoomMoveItem::UnLockItem() {
    auto* group = GetNode().GetComponent<engine::CanvasGroup>();
    if (!group) group = GetNode().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
}

void RoomMoveItem::LockItem() {
    auto* group = GetNode().GetComponent<engine::CanvasGroup>();
    if (!group) group = GetNode().AddComponent<engine::CanvasGroup>();
    // Both switches are needed: the first stops the controls from reacting, the second lets
    // touches through to what lies behind the object.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// Takes the widest and the tallest size separately, from the direct children and, if asked, the
// node itself. Children of 200x80 and 120x150 give 200x150. Positions and scales are not
// considered.
engine::Vec2 RoomMoveItem::LargestSize(bool includeSelf) const {
    engine::Vec2 size{};
    if (includeSelf) size = GetNode().Size();
    const engine::Node* slider = mSliderGo.Get();
    for (const auto& child : GetNode().Children()) {
        // The rotate slider sits below the frame and is wider than small pictures: it is no part
        // of what the frame encloses.
        if (child.get() == slider) continue;
        const engine::Vec2 s = child->Size();
        size.x = std::max(size.x, s.x);
        size.y = std::max(size.y, s.y);
    }
    return size;
}

void RoomMoveItem::AutoSetLine() {
    engine::Node& self = GetNode();
    // The layout is worked out on the first call only; showing the frame and selecting the object
    // below happen on each call.
    if (!isSet) {
        const engine::Vec2 size = LargestSize(true);
        const float w = size.x, h = size.y;
        const auto place = [](const engine::NodeHandle& handle, engine::Vec2 position, engine::Vec2 scale) {
            if (engine::Node* node = handle.Get()) {
                node->SetAnchoredPosition(position);
                node->SetLocalScale(scale);
            }
        };
        // For a size of 240x160 the upper line goes to (0, 80) with x scale 2.4 and the right one
        // to (120, 0) with y scale 1.6.
        place(mHorup, {0, h / 2}, {w / 100, 1});
        place(mHordown, {0, -h / 2}, {w / 100, 1});
        place(mVerleft, {-w / 2, 0}, {1, h / 100});
        place(mVerright, {w / 2, 0}, {1, h / 100});
        const auto corner = [&self](const char* path, engine::Vec2 position) {
            if (engine::Node* node = self.TryFind(path)) node->SetAnchoredPosition(position);
        };
        // The corners sit at half the size each way: for 240x160, leftup is at (-120, 80) and
        // rightdown at (120, -80).
        corner("Btn/leftup", {-w / 2, h / 2});
        corner("Btn/rightup", {w / 2, h / 2});
        corner("Btn/leftdown", {-w / 2, -h / 2});
        corner("Btn/rightdown", {w / 2, -h / 2});
        RefreshPoseBtn(w);
        // Lines first, then buttons, so that the buttons end up last among the siblings and are
        // drawn over the lines.
        if (engine::Node* lines = mLineGo.Get()) lines->SetAsLastSibling();
        if (engine::Node* buttons = mBtnGo.Get()) buttons->SetAsLastSibling();
        if (engine::Node* slider = mSliderGo.Get()) {
            // Measured from the lower line, or from the computed edge when that line is missing:
            // at a height of 160 the slider sits at -80 - 60 = -140.
            const float y = mHordown ? mHordown->AnchoredPosition().y : -h / 2;
            slider->SetAnchoredPosition({0, y - 60});
        }
        isSet = true;
    }
    ShowNode(mLineGo, true);
    ShowNode(mBtnGo, true);
    ShowNode(mSliderGo, true);
    RoomData& room = RoomData::Instance();
    // The previous object's frame is hidden before the reference is replaced; afterwards it could
    // no longer be reached from here, and two frames would stay visible.
    if (RoomMoveItem* current = room.CurrentMoveItem.Get(); current && current != this) current->DisAssist();
    room.CurrentMoveItem = RoomMoveItemRef(this);
}

// Hides the frame but leaves RoomData.CurrentMoveItem alone, so the object stays selected for the
// cells that write to it.
void RoomMoveItem::DisAssist() {
    ShowNode(mLineGo, false);
    ShowNode(mBtnGo, false);
    ShowNode(mSliderGo, false);
}

void RoomMoveItem::hideRoomItem() { DisAssist(); }

bool RoomMoveItem::AssistShown() const {
    // The lines stand for the whole frame, since lines, buttons and slider are shown and hidden
    // together.
    const engine::Node* lines = mLineGo.Get();
    return lines && lines->ActiveSelf();
}

// ---- corner buttons

void RoomMoveItem::LeaveHomeDictionaries() {
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    // Objects that are not home characters have no entry and leave here. The rig and the scene
    // object share one key and are erased together, so neither dictionary outlives the other's
    // entry.
    if (!roles.MakerSceneRoleSpineDict.contains(PoseSceneID)) return;
    roles.MakerSceneRoleSpineDict.erase(PoseSceneID);
    roles.MakerSceneRoleItemDict.erase(PoseSceneID);
}

void RoomMoveItem::Delete() {
    LeaveHomeDictionaries();
    // The counter is kept per id: deleting one of three objects with id 12 takes "RoomSum12" from
    // 3 to 2.
    const std::string key = "RoomSum" + std::to_string(SaveDataID);
    WQ::PrefsData::SetInt(key, WQ::PrefsData::GetInt(key, 0) - 1);
    // Destroyed last, because the steps above still read this object's members.
    GetNode().Destroy();
}

void RoomMoveItem::Top() {
    if (WQ::CommonData::Instance().IsInSlideScene) IsOperation = true;
    // The last sibling is drawn on top, and since saved records are rebuilt in order, sibling
    // order matters beyond the moment.
    GetNode().SetAsLastSibling();
}

void RoomMoveItem::Turn() {
    if (WQ::CommonData::Instance().IsInSlideScene) IsOperation = true;
    IsTurn = !IsTurn;
    engine::Node& self = GetNode();
    // Only the sign of x changes: (0.8, 0.8) becomes (-0.8, 0.8), and a second call restores it.
    // Code that sets the scale later must keep the sign in step with IsTurn.
    self.SetLocalScale({-self.LocalScale().x, self.LocalScale().y});
    // The buttons turn back so that they stay readable and keep their corners.
    if (engine::Node* buttons = mBtnGo.Get())
        buttons->SetLocalScale({-buttons->LocalScale().x, buttons->LocalScale().y});
}

// ---- Pose button

engine::Button* RoomMoveItem::PoseButton() {
    // Only a found button is cached, so unlike Text() a failed search is repeated on the next
    // call.
    if (!mRightCenterBtn)
        if (engine::Node* node = GetNode().TryFind("Btn/Pose")) mRightCenterBtn = node->GetComponent<engine::Button>();
    return mRightCenterBtn;
}

void RoomMoveItem::RefreshPoseBtn(float width) {
    if (!IsCharacter(*this) || WQ::CommonData::Instance().IsInStudio) return;
    engine::Button* button = PoseButton();
    if (!button) return;
    // This runs again on each click on a character. Without the removal the listeners would pile
    // up and one tap would run Pose() several times.
    button->OnClicked().RemoveAllListeners();
    button->OnClicked().AddListener([this] { Pose(); }, GetNode().Lifetime());
    engine::Node& node = button->GetNode();
    node.SetActive(false);
    node.SetActive(true);
    // Puts the button halfway up the right edge: a width of 240 gives (120, 0).
    node.SetAnchoredPosition({width * 0.5f, 0});
}

void RoomMoveItem::Pose() {
    WQ::EventCenter::Broadcast<EventType::ShowPoseVerticalPanel>(true, true);
    WQ::EventAnalytics::Instance().EventTrack("Click", "click_name", std::string("ClickButton_Pos"));
    // Runs after the broadcast, so a change that a handler makes to IsShowVerticalGroup already
    // shows in the button.
    SetPoseBtnStatus();
    TpEntryAdScene::Instance().EntryRewardAdScenario(RewardScene::PoseReward);
}

void RoomMoveItem::SetPoseBtnStatus() {
    // Uses the cached pointer without searching, so the event does nothing on objects whose Pose
    // button has not been looked up yet.
    if (!mRightCenterBtn) return;
    if (engine::Node* first = mRightCenterBtn->GetNode().Child(0))
        first->SetActive(WQ::CommonData::Instance().IsShowVerticalGroup);
}

void RoomMoveItem::DisPoseBtn() {
    if (engine::Button* button = PoseButton()) button->GetNode().SetActive(false);
}

// One slider unit is a sixteenth of a turn: a value of 4 sets -90 degrees, which the getter
// reports as 270.
void RoomMoveItem::OnSliderChange(float value) { RotateValue(value * -22.5f); }

void RoomMoveItem::UpdateBindObj() {
    RoomMoveItem* other = BindItem.Get();
    if (!other) return;
    // Turn() comes before the scale is copied: it updates the other object's flag and button
    // group, and the copy then settles size and sign. In the reverse order it would negate the x
    // just copied.
    if (IsTurn && !other->IsTurn) other->Turn();
    other->GetNode().SetAnchoredPosition(GetNode().AnchoredPosition());
    other->GetNode().SetLocalScale(GetNode().LocalScale());
}

// ---- pointer

uint32_t RoomMoveItem::PointerEventMask() const {
    using K = engine::PointerEventKind;
    return K::Down | K::Up | K::Click | K::InitializePotentialDrag | K::BeginDrag | K::Drag | K::EndDrag;
}

void RoomMoveItem::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) {
    using K = engine::PointerEventKind;
    switch (kind) {
    case K::Down: OnPointerDown(); break;
    case K::Up: OnPointerUp(); break;
    case K::Click: OnPointerClick(); break;
    case K::BeginDrag: OnBeginDrag(data); break;
    case K::Drag: OnDrag(data); break;
    case K::EndDrag: OnEndDrag(data); break;
    // InitializePotentialDrag is in the mask but needs no action, so it ends here.
    default: break;
    }
}

void RoomMoveItem::OnPointerDown() {
    // Reset on each press, so a drag from an earlier press cannot block a later click.
    mPressDragged = false;
    AutoSetLine();
    // Only words become the target of the colour picker; pressing another kind leaves the word
    // chosen before.
    if (moveType == RoomMoveType::Word) RoomData::Instance().CurrentColorMoveItem = RoomMoveItemRef(this);
    WQ::EventCenter::Broadcast<EventType::OnRoomChange>();
}

void RoomMoveItem::OnBeginDrag(engine::PointerEventData& data) {
    mIsDrag = true;
    mPressDragged = true;
    if (WQ::CommonData::Instance().IsInSlideScene) IsOperation = true;
    mOffset = {};
    if (mIsPrecision && data.root) {
        // From where the press began, so that the grab point stays under the finger past the drag
        // threshold.
        const engine::Vec2 point = data.root->ScreenToWorld(data.pressPosition);
        const engine::Vec2 world = GetNode().WorldPosition();
        // An object at (100, 50) pressed at (90, 45) gets the offset (10, 5); with the pointer at
        // (130, 45) it moves to (140, 50). Without mIsPrecision the offset stays zero and the
        // object centres on the pointer.
        mOffset = {world.x - point.x, world.y - point.y};
    }
    // Applied at once, so the distance already covered up to the drag threshold is not lost.
    OnDrag(data);
}

void RoomMoveItem::OnDrag(engine::PointerEventData& data) {
    if (!data.root) return;
    const engine::Vec2 point = data.root->ScreenToWorld(data.position);
    GetNode().SetWorldPosition({point.x + mOffset.x, point.y + mOffset.y});
}

void RoomMoveItem::OnEndDrag(engine::PointerEventData& data) {
    if (!data.root) return;
    // What lies under the pointer beneath this object.
    engine::Node& self = GetNode();
    // Hidden for the raycast, which would otherwise hit the object itself, and shown again before
    // either return.
    self.SetActive(false);
    engine::Node* below = data.root->Raycast(data.position);
    self.SetActive(true);
    // The hit node itself must be named "Delete"; a drop anywhere else just leaves the object
    // where it is.
    if (!below || below->Name() != "Delete") return;
    LeaveHomeDictionaries();
    self.Destroy();
}

void RoomMoveItem::OnPointerUp() {
    // The release of a drag only clears the flag. A plain tap goes on and, in the studio,
    // broadcasts true for a character and false for anything else.
    if (mIsDrag) {
        mIsDrag = false;
        return;
    }
    if (WQ::CommonData::Instance().IsInStudio)
        WQ::EventCenter::Broadcast<EventType::ShowPoseVerticalPanel>(IsCharacter(*this), false);
}

void RoomMoveItem::OnPointerClick() {
    if (moveType == RoomMoveType::Chat) {
        // The release of a drag reaches this object as a click too (the release came first and
        // cleared mIsDrag): a moved bubble takes no typing.
        if (mIsDrag || mPressDragged) {
            mIsDrag = false;
            mPressDragged = false;
            return;
        }
        // A bubble that was tapped and not moved opens for typing and then carries on with the
        // selection below; a moved one has already returned.
        if (engine::InputField* field = Text()) field->ActivateInputField();
    }
    const MakerSceneRoles& roles = MakerSceneRoles::Instance();
    // The rig is found by the object's scene id, here and in the slide dictionary below. An id
    // that is not listed leaves the previously chosen rig in place.
    if (auto rig = roles.MakerSceneRoleSpineDict.find(PoseSceneID); rig != roles.MakerSceneRoleSpineDict.end())
        RoomData::Instance().CurrentSelectRoleSpine = rig->second;
    SlideData& slide = SlideData::Instance();
    if (auto rig = slide.SlideSceneSpineDict.find(SlideSceneID); rig != slide.SlideSceneSpineDict.end())
        slide.CurrentSelectRoleSpine = rig->second;
    // Set before the character test, so props, words and bubbles become the selected role object
    // too.
    slide.CurrentSelectRole = RoomMoveItemRef(this);
    if (!IsCharacter(*this)) return;
    const WQ::CommonData& common = WQ::CommonData::Instance();
    PoseButton();
    // Width without the node's own size, so the button may land elsewhere than AutoSetLine() put
    // it, which counts that size.
    RefreshPoseBtn(LargestSize(false).x);
    if (mRightCenterBtn) {
        // RefreshPoseBtn() returns early in the studio, so this line is what hides the button
        // there.
        mRightCenterBtn->GetNode().SetActive(!common.IsInStudio);
        if (engine::Node* first = mRightCenterBtn->GetNode().Child(0)) first->SetActive(common.IsShowVerticalGroup);
    }
    // Sent last, so that listeners read the selection as updated above.
    WQ::EventCenter::Broadcast<EventType::UpdateRoleSelectBg>();
}

// ---- ItemScale

void ItemScale::Bind() {
    // The handle sits two levels below the object it scales: handle, button group, object. If
    // either parent is missing, baseItem stays empty and DragStep() does nothing.
    engine::Node* buttons = GetNode().Parent();
    engine::Node* object = buttons ? buttons->Parent() : nullptr;
    baseItem = engine::NodeHandle(object);
    baseScale = object && object->Name() == "RoomRole(Clone)" ? 0.8f : 1.f;
    // The limits are absolute scales around the base: for a coed of 0.3, a "RoomRole(Clone)"
    // ranges from 0.5 to 1.1 and other objects from 0.7 to 1.3.
    minScaleValue = baseScale - coed;
    maxScaleValue = baseScale + coed;
}

// A positive step shrinks the object, a negative one enlarges it. With d at 10 and scaleSpeed at
// 0.01, (1, 1) becomes (0.9, 0.9), and a mirrored (-1, 1) becomes (-0.9, 0.9).
void ItemScale::DragStep(float d) {
    engine::Node* object = baseItem.Get();
    if (!object) return;
    const RoomMoveItem* item = object->GetComponent<RoomMoveItem>();
    engine::Vec2 scale = object->LocalScale();
    const bool mirrored = item && item->IsTurn;
    if (!mirrored) {
        // A scale already outside the limits is left alone while the drag leads further out; a
        // drag back clamps it to the limit. With a maximum of 1.3, an object at 2 ignores
        // enlarging and drops to 1.3 on the first shrinking step.
        if ((d > 0 && scale.x < minScaleValue) || (d < 0 && scale.x > maxScaleValue)) return;
        scale.x -= d * scaleSpeed;
        scale.y -= d * scaleSpeed;
        scale.x = std::clamp(scale.x, minScaleValue, maxScaleValue);
    } else {
        if ((d > 0 && scale.x > -minScaleValue) || (d < 0 && scale.x < -maxScaleValue)) return;
        scale.x += d * scaleSpeed;
        scale.y -= d * scaleSpeed;
        // Mirrored x lives in the negative range, so the limits swap places: std::clamp needs its
        // lower bound first, and that is -maxScaleValue.
        scale.x = std::clamp(scale.x, -maxScaleValue, -minScaleValue);
    }
    // y stays positive in both cases, which is why one clamp serves both branches.
    scale.y = std::clamp(scale.y, minScaleValue, maxScaleValue);
    object->SetLocalScale(scale);
}

uint32_t ItemScale::PointerEventMask() const {
    using K = engine::PointerEventKind;
    return K::InitializePotentialDrag | K::BeginDrag | K::Drag | K::EndDrag;
}

void ItemScale::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) {
    // Screen pixels run downwards; the handle counts upward movement as positive.
    if (kind == engine::PointerEventKind::Drag) DragStep(-data.delta.y);
}
