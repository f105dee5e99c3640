#pragma once
// Base of everything attached to a node (images, texts, buttons, layout groups, ...), and the
// pointer event hooks the event system calls.
#include <cstdint>

#include "engine/render/types.h"

namespace engine {

class Node;
class UiRoot;

enum class PointerEventKind : uint32_t {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    InitializePotentialDrag = 1u << 3,
    BeginDrag = 1u << 4,
    Drag = 1u << 5,
    EndDrag = 1u << 6,
    Enter = 1u << 7,
    Exit = 1u << 8,
};
inline uint32_t operator|(PointerEventKind a, PointerEventKind b) {
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}
inline uint32_t operator|(uint32_t a, PointerEventKind b) { return a | static_cast<uint32_t>(b); }

// What a pointer handler is told. Positions are in output pixels (y down).
struct PointerEventData {
    UiRoot* root = nullptr;
    Vec2 position;        // where the pointer is now
    Vec2 delta;           // movement since the previous pointer event
    Vec2 pressPosition;   // where the press began
    Node* pressed = nullptr;     // node that received the press (may be null)
    Node* currentHit = nullptr;  // topmost raycast target under the pointer (may be null)
    bool dragging = false;
};

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The node this component is attached to; never null once attached.
    Node& GetNode() const { return *m_node; }
    Node* NodePtr() const { return m_node; }

    bool Enabled() const { return m_enabled && !m_destroyed; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Marked by Node::DestroyComponent; freed at the end of the frame.
    bool IsDestroyed() const { return m_destroyed; }
    // Enabled, and its node is active in the hierarchy and not destroyed.
    bool IsActiveAndEnabled() const;

    // Called once, right after the component is attached to its node.
    virtual void OnAttached() {}
    // Called every frame (UiRoot::Update) while active and enabled, parents before children.
    virtual void Update(float /*dt*/) {}
    // Called by the layout pass (UiRoot::Layout) while active and enabled, parents before
    // children, after the node's content size fitter: layout groups place their children here.
    virtual void OnLayout() {}

    // Pointer events this component handles (a mask of PointerEventKind). The dispatcher looks from
    // the hit node up its parents for the first node with a component handling the kind.
    virtual uint32_t PointerEventMask() const { return 0; }
    virtual void OnPointerEvent(PointerEventKind /*kind*/, PointerEventData& /*data*/) {}

private:
    friend class Node;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_destroyed = false;
};

} // namespace engine
