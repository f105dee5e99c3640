#pragma once
// A scrolling list: dragging moves the content inside the viewport; on release the content keeps
// moving with inertia (velocity decays by decelerationRate per second) and, with elastic
// movement, springs back when pulled past an end; clamped movement never leaves the ends.
// The content is a direct child of the viewport (usually a node with a RectMask); both default
// to sensible nodes only when set. Normalized position: 0 = left / bottom, 1 = right / top.
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component {
public:
    Node* Content() const { return m_content.Get(); }
    void SetContent(Node* content) { m_content = NodeHandle(content); }
    // The visible area; the scroll view's own node when not set.
    Node* Viewport() const;
    void SetViewport(Node* viewport) { m_viewport = NodeHandle(viewport); }

    bool Horizontal() const { return m_horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetAxes(bool horizontal, bool vertical) { m_horizontal = horizontal; m_vertical = vertical; }
    MovementType Movement() const { return m_movement; }
    void SetMovement(MovementType type) { m_movement = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }

    // Content units per second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // Content units one notch of the mouse wheel moves the content.
    static constexpr float kWheelNotchDistance = 60;
    // Scrolls by wheel notches (> 0: rolled away, showing what lies above, or left on a view that
    // only scrolls sideways). A clamped view stops at its ends; an elastic one gives like a drag past
    // an end and springs back.
    void Scroll(float notches);

    // Called with the normalized position whenever the content moves.
    UiEvent<Vec2>& OnValueChanged() { return m_onValueChanged; }

    uint32_t PointerEventMask() const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void Update(float dt) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    bool Ready() const;
    Bounds ViewBounds() const;
    // The content's rectangle in the viewport's space; grown to the view's size when smaller,
    // around the content's pivot.
    Bounds ContentBounds() const;
    // How far the content, moved by delta, must shift to stay within the view.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    NodeHandle m_content;
    NodeHandle m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_previousPosition;
    bool m_hasPrevious = false;
    UiEvent<Vec2> m_onValueChanged;
};

} // namespace engine
