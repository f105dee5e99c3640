/*
 * Holds a value clamped to a range, shows it through the anchors of the fill and handle nodes, and
 * sets it from presses and drags. Value changes meet in Set(), which stores the value, moves the
 * nodes and then notifies. A pointer position gets there as a 0..1 fraction through
 * SetFromPointer() and SetNormalizedValue().
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_root.h"

namespace engine {

// A max below min collapses the range to min. The current value is then set again, so listeners
// hear if the new range moves it: with value 0, SetRange(5, 2) gives 5..5 and notifies 5.
void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = std::max(min, max);
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const { return m_max == m_min ? 0.f : (m_value - m_min) / (m_max - m_min); }

void Slider::SetNormalizedValue(float value) { SetValue(m_min + (m_max - m_min) * value); }

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillNode(Node* node) {
    m_fill = NodeHandle(node);
    UpdateVisuals();
}

void Slider::SetHandleNode(Node* node) {
    m_handle = NodeHandle(node);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, m_min, m_max);
    if (m_wholeNumbers) value = std::round(value);
    if (value == m_value) {
        // The nodes move even when the value stays, because the range may have changed: 5 sits
        // halfway in 0..10 but at a quarter in 0..20.
        UpdateVisuals();
        return;
    }
    m_value = value;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    const bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    if (Node* fill = m_fill.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Picks the one edge of the fill that moves: the high edge normally, the low edge when
        // reversed. At n = 0.3, right-to-left sets lo.x to 0.7, so the fill covers 0.7..1.
        float& start = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
        start = reversed ? 1 - n : n;
        fill->SetAnchors(lo, hi);
    }
    if (Node* handle = m_handle.Get()) {
        const float at = reversed ? 1 - n : n;
        if (horizontal) handle->SetAnchors({at, 0}, {at, 1});
        else handle->SetAnchors({0, at}, {1, at});
        handle->SetAnchoredPosition({});
    }
}

uint32_t Slider::PointerEventMask() const {
    return Selectable::PointerEventMask() | PointerEventKind::InitializePotentialDrag | PointerEventKind::BeginDrag |
           PointerEventKind::Drag;
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // Checked on each drag event too, so a slider disabled in the middle of a drag stops following
    // the pointer.
    if (!data.root || !IsInteractable()) return;
    Node* area = &GetNode();
    if (Node* handle = m_handle.Get(); handle && handle->Parent()) area = handle->Parent();
    else if (Node* fill = m_fill.Get(); fill && fill->Parent()) area = fill->Parent();
    const Vec2 local = data.root->ScreenToLocal(*area, data.position);
    const Rect r = area->LocalRect();
    const bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    const bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    const float extent = horizontal ? r.w : r.h;
    if (extent <= 0) return;
    // Measured from the rectangle's own edge, which need not be 0: with r.x = -100 and a width of
    // 200, local.x = 50 gives 0.75, or 0.25 once reversed.
    float n = std::clamp(horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent, 0.f, 1.f);
    if (reversed) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    Selectable::OnPointerEvent(kind, data);
    if (kind == PointerEventKind::Down || kind == PointerEventKind::Drag) SetFromPointer(data);
}

} // namespace engine
