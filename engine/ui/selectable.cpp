/*
 * Turns pointer events and the interactable flags into a selection state and tints the target
 * graphic to match. OnPointerEvent() records pressed and hovered, State() ranks them, and
 * ApplyTint() writes the colour. The tint is also reapplied on each Update(), because the
 * interactable flag or a canvas group above can change without a pointer event.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return m_interactable && GroupsAllowInteraction(GetNode()); }

// Until SetTargetGraphic() is called, the graphic is looked up on the own node at each call.
// Afterwards there is no fallback, so setting null turns the tint off.
Graphic* Selectable::TargetGraphic() const {
    if (!m_targetSet) return GetNode().GetComponent<Graphic>();
    Node* node = m_target.Get();
    return node ? node->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_target = graphic ? NodeHandle(graphic->NodePtr()) : NodeHandle();
    m_targetSet = true;
}

// The order is the priority: a control disabled while held down shows Disabled, and one both held
// and hovered shows Pressed.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pressed) return SelectionState::Pressed;
    if (m_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    switch (State()) {
    case SelectionState::Normal: graphic->SetTint(m_colors.normal); break;
    case SelectionState::Highlighted: graphic->SetTint(m_colors.highlighted); break;
    case SelectionState::Pressed: graphic->SetTint(m_colors.pressed); break;
    case SelectionState::Disabled: graphic->SetTint(m_colors.disabled); break;
    }
}

void Selectable::Update(float) { ApplyTint(); }

uint32_t Selectable::PointerEventMask() const {
    return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click | PointerEventKind::Enter |
           PointerEventKind::Exit;
}

void Selectable::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::Down:
        // A press on a disabled control is not remembered, so enabling it under a held finger does
        // not show it pressed.
        m_pressed = IsInteractable();
        if (m_pressed) OnPress(data);
        break;
    case PointerEventKind::Up: m_pressed = false; break;
    case PointerEventKind::Enter: m_hovered = true; break;
    case PointerEventKind::Exit: m_hovered = false; break;
    case PointerEventKind::Click:
        if (IsInteractable()) OnClick(data);
        break;
    default: break;
    }
    ApplyTint();
}

} // namespace engine
