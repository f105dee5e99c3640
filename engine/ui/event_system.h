#pragma once
// Turns pointer input into UI events. A press goes to the first node, from the topmost raycast
// target up through its parents, that handles presses; a drag (once the pointer has moved the
// drag threshold) to the first that handles drags, which cancels the press's click; a release
// over the same click handler that took the press clicks it. Enter and exit follow the topmost
// target and its parents. Only the first pointer down counts until it is released.
#include <vector>

#include "engine/core/input.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"

namespace engine {

class UiRoot;

class EventSystem {
public:
    explicit EventSystem(UiRoot& root) : m_root(root) {}

    void HandlePointer(const PointerEvent& event);
    // Ends a press or drag in progress (focus lost, the app paused): release, end drag, no click.
    void Cancel();

    // Topmost raycast target at a screen position: later canvases first, then later siblings and
    // children before parents; inactive nodes, nodes under a canvas group that does not block
    // raycasts, graphics that are not raycast targets and points outside a rect mask are skipped.
    Node* Raycast(Vec2 screen) const;

    // Distance in output pixels the pointer must move from the press before a drag begins.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    bool IsPressed() const { return m_down; }
    // Where the pointer was last seen (output pixels).
    Vec2 PointerPosition() const { return m_lastPosition; }
    bool IsDragging() const { return m_dragging; }

    // First node from start up through its parents with an enabled component handling kind.
    static Node* FindHandler(Node* start, PointerEventKind kind);
    // Sends the event to every enabled component of node that handles kind.
    static void Send(Node* node, PointerEventKind kind, PointerEventData& data);

private:
    Node* RaycastNode(Node& node, Vec2 screen, bool blocks) const;
    void UpdateHover(Node* hit, PointerEventData& data);
    PointerEventData MakeData(Vec2 position, Node* hit);

    UiRoot& m_root;
    bool m_down = false;
    int m_pointerId = 0;
    Vec2 m_pressPosition;
    Vec2 m_lastPosition;
    bool m_dragging = false;
    bool m_eligibleForClick = false;
    float m_dragThreshold = 10;
    NodeHandle m_pressHandler;
    NodeHandle m_clickHandler;
    NodeHandle m_dragHandler;
    std::vector<NodeHandle> m_hovered; // the hovered node and its parents, deepest first
};

} // namespace engine
