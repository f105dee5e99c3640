/*
 * Implements a tree of nodes that own their children and components, with deferred destruction and
 * a cached world transform. Destroy() and DestroyComponent() only mark their target and queue it
 * on the tree's top node; FlushDestroyed() later empties that queue, so it must be called for the
 * memory to be released. The transform setters store a value and mark the node and its descendants
 * dirty, and WorldMatrix() rebuilds the matrix on the next read, cleaning the ancestors on the
 * way. Sizes and anchor points are not cached: they are worked out from the parent chain on each
 * call.
 */
#include "engine/ui/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// A queued node with a reference to its lifetime. The pointer may dangle by the time the queue is
// processed, so life has to be checked before node is dereferenced.
struct PendingDestroy {
    Node* node;
    LifetimeRef life;
};

} // namespace

struct Node::DestroyQueues {
    std::vector<PendingDestroy> nodes;      // marked by Destroy(), waiting for the end of the frame
    std::vector<PendingDestroy> components; // nodes holding components marked by DestroyComponent()
};

Node::DestroyQueues& Node::TreeQueues() {
    Node* top = TopNode();
    if (!top->m_destroyQueues) top->m_destroyQueues = std::make_unique<DestroyQueues>();
    return *top->m_destroyQueues;
}

// ---- NodeHandle

NodeHandle::NodeHandle(Node* node) : m_node(node) {
    if (node) m_life = node->Lifetime();
}

Node* NodeHandle::Get() const {
    // The lifetime is tested before m_node is touched, because the pointer is left as it was when
    // the node is freed.
    if (!m_node || !m_life.IsBound() || m_life.Expired()) return nullptr;
    return m_node->IsDestroyed() ? nullptr : m_node;
}

// ---- Component

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_node && m_node->ActiveInHierarchy();
}

// ---- Node

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    // Ends the lifetime first, so handles to this node already resolve to null while the
    // destructors of its components and children run.
    m_life.End();
    // Components go before children so that no component outlives the node it refers to.
    m_components.clear();
    m_children.clear();
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->m_parent) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->m_name;
    }
    return path;
}

Node* Node::TopNode() {
    Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

// Attaches a detached tree below this node. Any index outside 0..ChildCount() means last; an index
// equal to ChildCount() also appends.
Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    assert(child && "AddChild needs a node");
    assert(!child->m_parent && "AddChild takes a detached node");
    Node* raw = child.get();
    raw->m_parent = this;
    // What the child's tree queued joins this tree's queue.
    if (std::unique_ptr<DestroyQueues> queued = std::move(raw->m_destroyQueues)) {
        // TreeQueues() looks only at the top node, and the child has just stopped being one.
        // Entries left on it would no longer be found by a flush.
        DestroyQueues& queues = TreeQueues();
        queues.nodes.insert(queues.nodes.end(), queued->nodes.begin(), queued->nodes.end());
        queues.components.insert(queues.components.end(), queued->components.begin(), queued->components.end());
    }
    if (index < 0 || index > ChildCount()) index = ChildCount();
    m_children.insert(m_children.begin() + index, std::move(child));
    raw->MarkTransformDirty();
    return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// The returned pointer is the sole owner, so a caller that drops it frees the node and its
// subtree.
std::unique_ptr<Node> Node::Detach() {
    if (!m_parent) return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    assert(it != siblings.end());
    // Ownership is taken out before the erase; erasing a slot that still held the node would
    // destroy it.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    MarkTransformDirty();
    return self;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* newParent, WorldPositionStays stays) {
    // A parent inside this node would close a loop in the parent chain, and the upward walks in
    // this class would not end.
    if (!newParent || newParent == this || newParent->IsDescendantOf(this)) {
        Log::Error("Node::SetParent refused for " + m_name + ": the parent is null or inside the node");
        return;
    }
    if (newParent == m_parent) {
        SetAsLastSibling();
        return;
    }
    // Taken as a copy and before Detach(), since the cached matrix is recomputed once the parent
    // changes.
    const Affine2 oldWorld = WorldMatrix();
    std::unique_ptr<Node> self = m_parent ? Detach() : nullptr;
    if (!self) {
        Log::Error("Node::SetParent refused for " + m_name + ": a top node is owned by its holder");
        return;
    }
    newParent->AddChild(std::move(self));
    if (stays == WorldPositionStays::Yes) {
        // Solves newParent * local = oldWorld for local, which is then split back into position,
        // rotation and scale.
        const Affine2 local = newParent->WorldMatrix().Inverse() * oldWorld;
        const float sx = std::sqrt(local.a * local.a + local.b * local.b);
        // Dividing the determinant by sx keeps its sign, so a mirrored node gets a negative y
        // scale. With a=0, b=2, c=-3, d=0: sx is 2, the determinant 6, sy 3 and the rotation 90
        // degrees. Any shear in local is lost, as these fields cannot express it.
        const float sy = sx == 0 ? 0 : local.Determinant() / sx;
        // Rotation and scale are written directly because the node is still dirty from AddChild().
        m_rotation = std::atan2(local.b, local.a) * 180.f / 3.14159265358979f;
        m_localScale = {sx, sy};
        SetLocalPosition({local.tx, local.ty});
    }
}

int Node::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const int count = static_cast<int>(siblings.size());
    if (index < 0 || index >= count) index = count - 1;
    const int current = SiblingIndex();
    if (current == index) return;
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index is the final position, counted after the removal: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A].
    siblings.insert(siblings.begin() + index, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (child->m_name == name && !child->m_destroyMarked) return child.get();
    return nullptr;
}

Node* Node::FindImpl(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "UI//Close" and "/UI/Close" match "UI/Close", and an empty
        // path yields this node itself.
        if (part.empty()) continue;
        current = current->FindChild(part);
        if (!current) return nullptr;
    }
    return const_cast<Node*>(current);
}

Node* Node::TryFind(std::string_view path) const { return FindImpl(path); }

Node* Node::Find(std::string_view path) const {
    Node* found = FindImpl(path);
    if (!found) {
        const std::string where = Path();
        Log::Once(LogLevel::Warning, "ui.find:" + where + "|" + std::string(path),
                  "Find: no node \"" + std::string(path) + "\" under " + where);
    }
    return found;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_active || n->m_destroyMarked) return false;
    return true;
}

// Marks only this node; descendants count as destroyed because IsDestroyed() walks up the parents.
// The early return keeps a node from being queued twice.
void Node::Destroy() {
    if (m_destroyMarked) return;
    m_destroyMarked = true;
    TreeQueues().nodes.push_back({this, m_life.Ref()});
}

bool Node::IsDestroyed() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (n->m_destroyMarked) return true;
    return false;
}

void Node::DestroyComponent(Component* component) {
    if (!component || component->m_node != this || component->m_destroyed) return;
    component->m_destroyed = true;
    TreeQueues().components.push_back({this, m_life.Ref()});
}

int Node::FlushDestroyed() {
    // Components first: a freed node takes its components with it anyway.
    DestroyQueues& queues = TreeQueues();
    auto& components = queues.components;
    // Each batch is swapped out before it is processed, as a destructor may queue more entries and
    // so grow the vector being walked. The outer loop then picks those up in the same flush.
    while (!components.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(components);
        for (auto& pending : batch) {
            if (pending.life.Expired()) continue;
            // Move out before destroying, so a destructor that touches the node sees a consistent list.
            std::vector<std::unique_ptr<Component>> dead;
            auto& list = pending.node->m_components;
            for (auto it = list.begin(); it != list.end();) {
                if ((*it)->m_destroyed) {
                    dead.push_back(std::move(*it));
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    int freed = 0;
    auto& queue = queues.nodes;
    while (!queue.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(queue);
        for (auto& pending : batch) {
            if (pending.life.Expired()) continue; // freed with a destroyed parent
            if (!pending.node->m_parent) continue; // its owner frees it
            // Detached before it is freed, so the parent's child list no longer holds the node
            // when its destructors run.
            std::unique_ptr<Node> dead = pending.node->Detach();
            dead.reset();
            // Counts queue entries, not descendants. If a parent is marked before its child, the
            // child's entry has expired and the result is 1; in the reverse order it is 2.
            ++freed;
        }
    }
    return freed;
}

// ---- rect transform

void Node::MarkTransformDirty() {
    // A dirty node's descendants are always dirty too, so the walk can stop there.
    if (m_worldDirty) return;
    m_worldDirty = true;
    for (auto& child : m_children) child->MarkTransformDirty();
}

// Setters leave the cached matrices alone when nothing changes: the layout pass sets the same
// values every frame.
void Node::SetAnchorMin(Vec2 v) { SetAnchors(v, m_anchorMax); }
void Node::SetAnchorMax(Vec2 v) { SetAnchors(m_anchorMin, v); }
void Node::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    m_anchorMin = min;
    m_anchorMax = max;
    MarkTransformDirty();
}
void Node::SetPivot(Vec2 v) {
    if (v == m_pivot) return;
    // The pivot shifts this node's rectangle around its origin, and children measure their anchors
    // from that rectangle, so they must be recomputed too.
    m_pivot = v;
    MarkTransformDirty();
}
void Node::SetAnchoredPosition(Vec2 v) {
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    MarkTransformDirty();
}
void Node::SetSizeDelta(Vec2 v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    MarkTransformDirty();
}
void Node::SetLocalScale(Vec2 v) {
    if (v == m_localScale) return;
    m_localScale = v;
    MarkTransformDirty();
}
void Node::SetRotation(float degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    MarkTransformDirty();
}

// With a parent 400 wide, anchors from 0.25 to 0.75 and a sizeDelta of -20, the width is 0.5 * 400
// - 20 = 180. Without a parent the size is sizeDelta alone.
Vec2 Node::Size() const {
    const Vec2 parentSize = m_parent ? m_parent->Size() : Vec2{};
    return Scale(m_anchorMax - m_anchorMin, parentSize) + m_sizeDelta;
}

void Node::SetSize(Vec2 size) {
    const Vec2 parentSize = m_parent ? m_parent->Size() : Vec2{};
    SetSizeDelta(size - Scale(m_anchorMax - m_anchorMin, parentSize));
}

Rect Node::LocalRect() const {
    const Vec2 size = Size();
    // A 200x100 node with pivot (0.5, 0) gives x -100, y 0.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

namespace {

// The point in the parent's space from which anchoredPosition is measured.
Vec2 AnchorReference(const Node& node) {
    const Node* parent = node.Parent();
    const Rect pr = parent ? parent->LocalRect() : Rect{};
    const Vec2 parentMin{pr.x, pr.y};
    const Vec2 parentSize{pr.w, pr.h};
    const Vec2 lo = parentMin + Scale(node.AnchorMin(), parentSize);
    const Vec2 hi = parentMin + Scale(node.AnchorMax(), parentSize);
    // The pivot picks the point between the two anchors. If lo.x is -100 and hi.x is 100, a pivot
    // of 0.5 gives 0 and a pivot of 0 gives -100. When the anchors coincide, the pivot has no
    // effect here.
    return lo + Scale(hi - lo, node.Pivot());
}

} // namespace

Vec2 Node::LocalPosition() const { return AnchorReference(*this) + m_anchoredPosition; }

void Node::SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorReference(*this)); }

void Node::UpdateWorldMatrix() const {
    const Affine2 local = Affine2::Trs(LocalPosition(), m_rotation, m_localScale);
    // The parent's WorldMatrix() cleans the ancestors first, so a clean node never sits below a
    // dirty one. MarkTransformDirty() relies on this to stop early.
    m_world = m_parent ? m_parent->WorldMatrix() * local : local;
    m_worldDirty = false;
}

const Affine2& Node::WorldMatrix() const {
    if (m_worldDirty || (m_parent && m_parent->m_worldDirty)) UpdateWorldMatrix();
    return m_world;
}

std::array<Vec2, 4> Node::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine2& m = WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x + r.w, r.y})};
}

Rect Node::WorldRect() const {
    const auto corners = WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Node::SetWorldPosition(Vec2 world) {
    SetLocalPosition(m_parent ? m_parent->WorldToLocal(world) : world);
}

Vec2 Node::WorldScale() const {
    const Affine2& m = WorldMatrix();
    // These are the lengths of the transformed axes, so a mirrored scale loses its sign: (-2, 3)
    // reads as (2, 3).
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->m_node = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    // Called last, so that OnAttached() can already reach the node and find the component in its
    // list.
    raw->OnAttached();
}

UiRoot* Node::GetUiRoot() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n->m_uiRoot;
}

} // namespace engine
