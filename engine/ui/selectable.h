#pragma once
// Base of the controls (button, toggle, slider, input field): interactable flag (combined with
// the canvas groups above) and the colour tint of a target graphic per state.
#include "engine/ui/component.h"
#include "engine/ui/node.h"

namespace engine {

class Graphic;

// Tints per state. Highlighted (pointer over) equals normal by default: on a touch screen nothing
// hovers, and a scripted tap should leave the screen looking as a finger's would.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::White();
    Color pressed = Color::FromRgba8(200, 200, 200);
    Color disabled = Color::FromRgba8(200, 200, 200, 128);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    // The graphic tinted by state; by default the first graphic on this node. May be null.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState State() const;
    void Update(float dt) override;

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

protected:
    // Hooks for the controls; called only when interactable (Down/Up/Enter/Exit always update
    // the pressed and hovered state).
    virtual void OnPress(PointerEventData&) {}
    virtual void OnClick(PointerEventData&) {}
    void ApplyTint();

    bool m_pressed = false;
    bool m_hovered = false;

private:
    bool m_interactable = true;
    ColorBlock m_colors;
    NodeHandle m_target; // node of the target graphic; empty = own node
    bool m_targetSet = false;
};

} // namespace engine
