#pragma once
// Scene objects: the props, words, chat bubbles and characters a player places and moves on a
// scene. A press selects an object and shows its assist frame (four lines, corner buttons for
// delete, bring to front, mirror and the scale handle, and a rotate slider); a drag moves it with
// the grab point kept under the finger; a drop on a node named "Delete" removes it. Characters get
// a Pose button that opens the home pose drawer.
//
// A scene is saved from each object's local position, y scale (the x scale carries the mirror
// sign), mirror flag and picture angle, in the child order of its parent; objects are anchored at
// the centre of their scene so that local and anchored positions agree.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/equip_types.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Slider;
} // namespace engine

class RoomMoveItem;

// Weak reference to a scene object: empty once the object is destroyed (or marked so).
class RoomMoveItemRef {
public:
    RoomMoveItemRef() = default;
    RoomMoveItemRef(RoomMoveItem* item);
    RoomMoveItem* Get() const;
    RoomMoveItem* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const RoomMoveItemRef& a, const RoomMoveItemRef& b) { return a.Get() == b.Get(); }

private:
    engine::NodeHandle m_node;
};

class RoomMoveItem final : public engine::Component {
public:
    // Makes a scene object of a node instantiated from one of the scene object templates: finds its
    // parts, binds the corner buttons and the slider, adds its two event listeners (they end with
    // the node) and unlocks it. Parts a template lacks are skipped.
    static RoomMoveItem* AttachTo(engine::Node& object);

    engine::Node* RectSelf() const { return NodePtr(); }

    // Puts the sprite into the "Item" image at the sprite's own pixel size.
    void SetSprite(engine::SpritePtr sprite);
    // Places a new object at (p, p), p = GameData.RoomPos, and moves the counter on by 10.
    void SetOffset();
    // The "Item" image's tint as RRGGBBAA (upper case); setting parses the hex text (no "#"). A text
    // that does not parse leaves the tint as it was.
    std::string ColorString() const;
    void ColorString(std::string_view text);
    // The picture's angle in degrees, 0 up to 360; only the picture turns.
    float RotateValue() const;
    void RotateValue(float degrees);
    // The chat bubble's text input ("InputField"); null for other objects.
    engine::InputField* Text();
    void SetText(std::string text);
    // A chat bubble's current text (what a save stores); nullopt for other objects.
    std::optional<std::string> BubbleText();

    void UnLockItem();
    void LockItem();
    void AutoSetLine();
    void ActAssist() { AutoSetLine(); }
    void DisAssist();
    void hideRoomItem();
    void Turn();
    void Top();
    void Delete();
    void Pose();
    void RefreshPoseBtn(float width);
    void SetPoseBtnStatus();
    void DisPoseBtn();
    void OnSliderChange(float value);
    void BindObj(RoomMoveItem* other) { BindItem = RoomMoveItemRef(other); }
    void UpdateBindObj();

    // Whether the assist frame (lines, buttons, slider) is shown.
    bool AssistShown() const;
    // A press: frame shown, the object current, a word the colour target, the change announced.
    // The palette runs it on each object it makes.
    void OnPointerDown();

    int onlyID = 0;
    int SaveDataID = 0;
    int FaceID = 0;
    int PoseID = 0;
    int PoseSceneID = 0;
    int SlideSceneID = 0;
    int PoseItemIndex = -1;
    bool IsTurn = false;
    bool IsOperation = false;
    std::vector<int> SelectData;
    RoomMoveType moveType = RoomMoveType::None;
    bool mIsDrag = false;
    bool mIsPrecision = true;
    engine::Vec2 mOffset{};
    engine::Color outColor = engine::Color::Clear();
    bool isSet = false;
    RoomMoveItemRef BindItem;

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;

private:
    void OnBeginDrag(engine::PointerEventData& data);
    void OnDrag(engine::PointerEventData& data);
    void OnEndDrag(engine::PointerEventData& data);
    void OnPointerUp();
    void OnPointerClick();
    // Removes a placed character's keys from the home dictionaries.
    void LeaveHomeDictionaries();
    // The largest width (and height) among the object's rectangle and its direct children's, the
    // rotate slider left out.
    engine::Vec2 LargestSize(bool includeSelf) const;
    engine::Button* PoseButton();

    engine::NodeHandle mHorup, mHordown, mVerleft, mVerright;
    engine::NodeHandle mLineGo, mBtnGo, mSliderGo;
    engine::Image* mItemImage = nullptr;
    engine::Node* mItemNode = nullptr;
    engine::Slider* mRotateSlider = nullptr;
    engine::Button* mRightCenterBtn = nullptr;
    engine::InputField* mInputField = nullptr;
    bool mInputLooked = false;
    // The press under way turned into a drag: its release is no tap.
    bool mPressDragged = false;
};

// The scale handle on "Btn/rightdown": dragging it down enlarges the object and up shrinks it, by
// scaleSpeed per pixel, within baseScale +- coed.
class ItemScale final : public engine::Component {
public:
    // Takes the object it scales (the parent of its parent) and the limits from its name.
    void Bind();

    engine::NodeHandle baseItem;
    float baseScale = 1;
    float coed = 0.2f;
    float scaleSpeed = 0.0016f;
    float minScaleValue = 0.8f;
    float maxScaleValue = 1.2f;

    // One drag step of d pixels upwards.
    void DragStep(float d);

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;
};
