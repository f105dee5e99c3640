/*
 * Routes pointer events to nodes: a raycast finds the topmost target, FindHandler climbs from it
 * to a node that handles the event, and Send delivers it to that node's components. The press,
 * click and drag handlers are chosen at Down and kept as node handles until Up or Cancel, because
 * nodes may go away in between. Hover is tracked separately, as the chain from the hit node to its
 * root.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {

bool HandlesKind(const Component& c, PointerEventKind kind) {
    return c.Enabled() && (c.PointerEventMask() & static_cast<uint32_t>(kind)) != 0;
}

bool InsideRect(const UiRoot& root, const Node& node, Vec2 screen) {
    return node.LocalRect().Contains(root.ScreenToLocal(node, screen));
}

} // namespace

Node* EventSystem::FindHandler(Node* start, PointerEventKind kind) {
    for (Node* n = start; n; n = n->Parent()) {
        if (!n->ActiveInHierarchy()) continue;
        for (const auto& c : n->Components())
            if (HandlesKind(*c, kind)) return n;
    }
    return nullptr;
}

// A null node is accepted, so callers can pass the result of Get on a handle whose node is gone.
// Each component is checked just before its turn, so one disabled by an earlier handler gets
// nothing.
void EventSystem::Send(Node* node, PointerEventKind kind, PointerEventData& data) {
    if (!node) return;
    const NodeHandle handle(node);
    // By index: a handler may add components to its node.
    for (size_t i = 0; i < node->Components().size(); ++i) {
        if (!handle) return;
        Component& c = *node->Components()[i];
        if (HandlesKind(c, kind)) c.OnPointerEvent(kind, data);
    }
}

// blocks carries the combined setting of the canvas groups down the tree. Children are searched
// even when it is false or the pointer is outside this node, because a group below may ignore its
// parents and children may extend beyond the rectangle. A rect mask that the pointer misses cuts
// off the whole subtree.
Node* EventSystem::RaycastNode(Node& node, Vec2 screen, bool blocks) const {
    if (!node.ActiveSelf() || node.IsMarkedDestroyed()) return nullptr;
    bool hasGraphic = false;
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
            blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
        else if (dynamic_cast<const RectMask*>(c.get())) {
            if (!InsideRect(m_root, node, screen)) return nullptr;
        } else if (auto* graphic = dynamic_cast<const Graphic*>(c.get()))
            hasGraphic = hasGraphic || graphic->RaycastTarget();
    }
    const auto& children = node.Children();
    for (size_t i = children.size(); i-- > 0;)
        if (Node* hit = RaycastNode(*children[i], screen, blocks)) return hit;
    if (blocks && hasGraphic && InsideRect(m_root, node, screen)) return &node;
    return nullptr;
}

Node* EventSystem::Raycast(Vec2 screen) const {
    for (int layer = 3; layer >= 0; --layer)
        if (Node* hit = RaycastNode(m_root.GetCanvas(static_cast<CanvasLayer>(layer)), screen, true)) return hit;
    return nullptr;
}

// The delta is measured from m_lastPosition, so call this before moving that forward. Down moves
// it first and so reports a zero delta.
PointerEventData EventSystem::MakeData(Vec2 position, Node* hit) {
    PointerEventData data;
    data.root = &m_root;
    data.position = position;
    data.delta = position - m_lastPosition;
    data.pressPosition = m_pressPosition;
    data.pressed = m_pressHandler.Get();
    data.currentHit = hit;
    data.dragging = m_dragging;
    return data;
}

// Only nodes that are in one chain and not the other are told: going from child B to child C of
// the same parent, B gets Exit, C gets Enter and the parent gets nothing. Exit runs from the
// deepest node up, Enter from the top down.
void EventSystem::UpdateHover(Node* hit, PointerEventData& data) {
    std::vector<NodeHandle> chain;
    for (Node* n = hit; n; n = n->Parent()) chain.emplace_back(n);
    auto contains = [](const std::vector<NodeHandle>& list, Node* n) {
        return std::any_of(list.begin(), list.end(), [n](const NodeHandle& h) { return h.Get() == n; });
    };
    const std::vector<NodeHandle> previous = m_hovered;
    m_hovered = chain;
    for (const NodeHandle& old : previous)
        if (Node* n = old.Get(); n && !contains(chain, n)) Send(n, PointerEventKind::Exit, data);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Node* n = it->Get(); n && !contains(previous, n)) Send(n, PointerEventKind::Enter, data);
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    const Vec2 position{event.x, event.y};
    if (m_down && event.pointerId != m_pointerId) return; // only the first touch counts
    switch (event.action) {
    case PointerAction::Down: {
        if (m_down) return;
        Node* hit = Raycast(position);
        m_down = true;
        m_pointerId = event.pointerId;
        m_pressPosition = position;
        m_lastPosition = position;
        m_dragging = false;
        m_eligibleForClick = true;
        Node* press = FindHandler(hit, PointerEventKind::Down);
        // A control that handles only clicks must still count as pressed, as Up sends no click
        // without a press handler.
        if (!press) press = FindHandler(hit, PointerEventKind::Click);
        m_pressHandler = NodeHandle(press);
        m_clickHandler = NodeHandle(FindHandler(hit, PointerEventKind::Click));
        m_dragHandler = NodeHandle(FindHandler(hit, PointerEventKind::Drag));
        PointerEventData data = MakeData(position, hit);
        UpdateHover(hit, data);
        // Pressing anywhere but the focused input field takes its focus away.
        if (InputField* focused = m_root.Focused(); focused && focused->NodePtr() != press)
            m_root.SetFocused(nullptr);
        Send(press, PointerEventKind::Down, data);
        Send(m_dragHandler.Get(), PointerEventKind::InitializePotentialDrag, data);
        break;
    }
    case PointerAction::Move: {
        Node* hit = Raycast(position);
        PointerEventData data = MakeData(position, hit);
        UpdateHover(hit, data);
        if (!m_down) {
            m_lastPosition = position;
            break;
        }
        const Vec2 moved = position - m_pressPosition;
        // The distance is taken from the press, not from the last move: with a threshold of 10, an
        // offset of (6, 8) is exactly 10 and starts the drag.
        if (!m_dragging && m_dragHandler &&
            std::sqrt(moved.x * moved.x + moved.y * moved.y) >= m_dragThreshold) {
            m_dragging = true;
            data.dragging = true;
            // The drag takes over from the press: the pressed control is released, no click.
            data.delta = position - m_pressPosition;
            Send(m_dragHandler.Get(), PointerEventKind::BeginDrag, data);
            if (m_pressHandler.Get() != m_dragHandler.Get()) {
                Send(m_pressHandler.Get(), PointerEventKind::Up, data);
                m_pressHandler = NodeHandle();
                m_eligibleForClick = false;
            }
            // BeginDrag got the whole way from the press, while Drag gets only the last step.
            // Pressed at x 100, last seen at 106 and now at 112, these are 12 and 6.
            data.delta = position - m_lastPosition;
        }
        if (m_dragging) Send(m_dragHandler.Get(), PointerEventKind::Drag, data);
        m_lastPosition = position;
        break;
    }
    case PointerAction::Up: {
        if (!m_down) return;
        Node* hit = Raycast(position);
        // Delivers the last stretch when the release comes at a position no move has reported, so
        // the drag ends where the pointer did.
        if (position != m_lastPosition && m_dragging) {
            PointerEventData moveData = MakeData(position, hit);
            Send(m_dragHandler.Get(), PointerEventKind::Drag, moveData);
            m_lastPosition = position;
        }
        PointerEventData data = MakeData(position, hit);
        Node* press = m_pressHandler.Get();
        Send(press, PointerEventKind::Up, data);
        if (m_eligibleForClick && press) {
            Node* click = m_clickHandler.Get();
            // Compares handlers, not hit nodes, so releasing over another child of the same button
            // still clicks it.
            if (click && FindHandler(hit, PointerEventKind::Click) == click) Send(click, PointerEventKind::Click, data);
        }
        if (m_dragging) Send(m_dragHandler.Get(), PointerEventKind::EndDrag, data);
        m_down = false;
        m_dragging = false;
        m_pressHandler = NodeHandle();
        m_clickHandler = NodeHandle();
        m_dragHandler = NodeHandle();
        // A touch leaves nothing hovered once lifted; a mouse stays over what it is over.
        if (event.pointerId != 0) UpdateHover(nullptr, data);
        m_lastPosition = position;
        break;
    }
    }
}

// Sends Up before EndDrag as a normal release does, but with no hit node and a zero delta. The
// pointer's own Up, if it still arrives, is ignored because m_down is false by then.
void EventSystem::Cancel() {
    if (!m_down) return;
    PointerEventData data = MakeData(m_lastPosition, nullptr);
    Send(m_pressHandler.Get(), PointerEventKind::Up, data);
    if (m_dragging) Send(m_dragHandler.Get(), PointerEventKind::EndDrag, data);
    m_down = false;
    m_dragging = false;
    m_pressHandler = NodeHandle();
    m_clickHandler = NodeHandle();
    m_dragHandler = NodeHandle();
}

} // namespace engine
