/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and both setters go through
 * Set, which updates the toggle, has the group turn the others off, and then calls the listeners.
 * Toggle and group refer to each other through node handles and look the component up on each use,
 * so a destroyed partner simply drops out.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void Toggle::OnAttached() { ShowGraphic(); }

void Toggle::SetGraphicNode(Node* node) {
    m_graphic = NodeHandle(node);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Node* graphic = m_graphic.Get()) graphic->SetActive(m_isOn);
}

ToggleGroup* Toggle::Group() const {
    Node* node = m_groupNode.Get();
    return node ? node->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = Group()) old->Unregister(*this);
    m_groupNode = group ? NodeHandle(group->NodePtr()) : NodeHandle();
    if (group) {
        group->Register(*this);
        // A toggle that joins while on displaces the one already on, and the displaced toggle's
        // listeners are told.
        if (m_isOn) group->NotifyOn(*this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    ToggleGroup* group = Group();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggle() == this && notify) return;
    m_isOn = on;
    ShowGraphic();
    // The others go off first, so their listeners hear false before this toggle's listeners hear
    // true.
    if (on && group) group->NotifyOn(*this, notify);
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::OnClick(PointerEventData&) { SetIsOn(!m_isOn); }

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const NodeHandle& h : m_toggles)
        if (Node* n = h.Get())
            if (auto* t = n->GetComponent<Toggle>()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

// Writes the state directly, so it empties even a group that does not allow switching off.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles()) {
        if (!t->m_isOn) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        if (notify) t->m_onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    const NodeHandle handle(toggle.NodePtr());
    if (std::find(m_toggles.begin(), m_toggles.end(), handle) == m_toggles.end()) m_toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out handles whose node is gone.
    std::erase_if(m_toggles, [&](const NodeHandle& h) { return h.Get() == toggle.NodePtr() || !h; });
}

void ToggleGroup::NotifyOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->m_isOn) continue;
        // Set(false, true) could refuse here: if other joined earlier, ActiveToggle would still
        // return it and the keep-one-on rule would hold it on.
        other->m_isOn = false;
        other->ShowGraphic();
        if (notify) other->m_onValueChanged.Invoke(false);
    }
}

} // namespace engine
