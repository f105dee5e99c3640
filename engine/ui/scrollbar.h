#pragma once
// A scroll bar: a handle sliding in its track (the handle's parent). Value 0..1 runs along the
// direction, so a bottom-to-top bar reads 1 with the handle at the top; size 0..1 is the handle's
// share of the track (a scroll view sets it to the visible share of its content). Dragging the
// handle moves the value with the pointer; pressing the track beside the handle moves it a page
// (one handle's share) toward the pointer.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    float Value() const { return m_value; }
    // Clamped to 0..1; notifies when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return m_size; }
    // Clamped to 0..1.
    void SetSize(float size);
    ScrollbarDirection Direction() const { return m_direction; }
    void SetDirection(ScrollbarDirection direction);

    Node* HandleNode() const { return m_handle.Get(); }
    void SetHandleNode(Node* node);

    UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void OnLayout() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    bool Horizontal() const;
    bool Reversed() const;
    // A screen position's place along the track, 0..1 in the value's direction; false without one.
    bool TrackPosition(const PointerEventData& data, Vec2 position, float& along, float& length) const;

    float m_value = 0;
    float m_size = 0.2f;
    ScrollbarDirection m_direction = ScrollbarDirection::BottomToTop;
    NodeHandle m_handle;
    bool m_dragging = false;
    float m_dragStartValue = 0;
    float m_dragStartAlong = 0;
    UiEvent<float> m_onValueChanged;
};

} // namespace engine
