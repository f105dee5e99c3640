/*
 * Turns presses and drags along a track into a value from 0 to 1 and shows it by anchoring the
 * handle over part of its parent. TrackPosition maps a screen point to a fraction of the track,
 * and UpdateVisuals maps the value back to the handle's place; both flip for reversed directions,
 * so the pointer logic works in the bar's own direction.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>

#include "engine/ui/ui_root.h"

namespace engine {

bool Scrollbar::Horizontal() const {
    return m_direction == ScrollbarDirection::LeftToRight || m_direction == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::Reversed() const {
    return m_direction == ScrollbarDirection::RightToLeft || m_direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::SetSize(float size) {
    m_size = std::clamp(size, 0.f, 1.f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleNode(Node* node) {
    m_handle = NodeHandle(node);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.f, 1.f);
    // Compared after clamping, so pushing further against an end raises no event.
    const bool changed = value != m_value;
    m_value = value;
    UpdateVisuals();
    if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Scrollbar::UpdateVisuals() {
    Node* handle = m_handle.Get();
    if (!handle) return;
    // The handle's start travels over 1 - m_size. Value 0.25 with size 0.2 starts at 0.2 and ends
    // at 0.4; reversed, it covers 0.6 to 0.8.
    float start = m_value * (1 - m_size);
    if (Reversed()) start = 1 - m_size - start;
    const float end = start + m_size;
    if (Horizontal()) handle->SetAnchors({start, 0}, {end, 1});
    else handle->SetAnchors({0, start}, {1, end});
    // With no offset and no extra size the handle fills exactly its anchored range.
    handle->SetAnchoredPosition({});
    handle->SetSizeDelta({});
}

bool Scrollbar::TrackPosition(const PointerEventData& data, Vec2 position, float& along, float& length) const {
    Node* handle = m_handle.Get();
    // The handle's anchors are fractions of its parent, so the pointer is measured against the
    // same node; without a handle parent the bar's own node serves.
    Node* track = handle && handle->Parent() ? handle->Parent() : NodePtr();
    if (!data.root || !track) return false;
    const Vec2 local = data.root->ScreenToLocal(*track, position);
    const Rect r = track->LocalRect();
    length = Horizontal() ? r.w : r.h;
    if (length <= 0) return false;
    along = Horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (Reversed()) along = 1 - along;
    return true;
}

uint32_t Scrollbar::PointerEventMask() const {
    return Selectable::PointerEventMask() | PointerEventKind::InitializePotentialDrag | PointerEventKind::BeginDrag |
           PointerEventKind::Drag | PointerEventKind::EndDrag;
}

void Scrollbar::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // The base class gets the event even when the bar is not interactable.
    Selectable::OnPointerEvent(kind, data);
    if (!IsInteractable()) return;
    float along = 0, length = 0;
    if (!TrackPosition(data, data.position, along, length)) return;
    const float handleStart = m_value * (1 - m_size);
    switch (kind) {
    case PointerEventKind::Down:
        // Beside the handle: a page toward the pointer.
        if (along < handleStart) SetValue(m_value - m_size);
        else if (along > handleStart + m_size) SetValue(m_value + m_size);
        break;
    case PointerEventKind::BeginDrag:
        m_dragging = true;
        // From where the press began: the drag threshold's pixels count too. A press beside the
        // handle has already paged, so the drag goes on from the paged value.
        m_dragStartValue = m_value;
        if (!TrackPosition(data, data.pressPosition, m_dragStartAlong, length)) m_dragStartAlong = along;
        break;
    case PointerEventKind::Drag:
        // The handle has only 1 - m_size of the track to travel, so at size 0.2 a pointer move of
        // 0.4 changes the value by 0.5. A full-size handle has no travel and would divide by zero.
        if (m_dragging && m_size < 1) SetValue(m_dragStartValue + (along - m_dragStartAlong) / (1 - m_size));
        break;
    case PointerEventKind::EndDrag: m_dragging = false; break;
    default: break;
    }
}

} // namespace engine
