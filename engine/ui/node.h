#pragma once
// Scene graph node with a rect transform, the base of every UI screen.
//
// Rect transform (all lengths in the parent's units, y up): the anchors are fractions of the
// parent's rectangle; when min == max the node keeps its size (sizeDelta) and sits at
// anchoredPosition from the anchor point; when they differ the node stretches with the parent and
// sizeDelta is added to the stretched size. The pivot (0..1 of the node's own rectangle) is the
// point that anchoredPosition places and that rotation and scale turn around.
//
// Ownership: a node owns its children and components. Everything else refers to a node through
// a NodeHandle. Destroy() is deferred: the node is marked (skipped by update, layout, drawing and
// hit-testing from that moment, and its handles resolve to null) and freed by
// FlushDestroyed() on the tree's top node at the end of the frame, so a handler that goes on reading
// its node after destroying it stays safe. Each tree keeps its own queue on its top node.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/ui/affine.h"
#include "engine/ui/component.h"

namespace engine {

class Node;
class UiRoot;

// Weak reference to a node. Get() is null once the node is destroyed or marked for destruction.
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(Node* node);
    Node* Get() const;
    Node* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const NodeHandle& a, const NodeHandle& b) { return a.Get() == b.Get(); }

private:
    Node* m_node = nullptr;
    LifetimeRef m_life;
};

enum class WorldPositionStays { No, Yes };

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Names from the top of the tree down to this node, joined by '/'.
    std::string Path() const;

    // ---- tree
    Node* Parent() const { return m_parent; }
    // The top of this node's tree (itself when it has no parent).
    Node* TopNode();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // Child by sibling index; nullptr when out of range.
    Node* Child(int index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    // Takes ownership of child and inserts it at index (-1 = last). Returns the child.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    // Creates an empty child (centred anchors, size 100x100) as the last sibling.
    Node* CreateChild(std::string name);
    // Removes this node from its parent and hands it to the caller; nullptr when it has no parent.
    std::unique_ptr<Node> Detach();
    // Moves this node under newParent as its last child. With WorldPositionStays::Yes the world
    // position, rotation and scale are kept. A null parent, or one inside this node, is refused.
    void SetParent(Node* newParent, WorldPositionStays stays = WorldPositionStays::No);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsDescendantOf(const Node* ancestor) const;

    // Direct child by exact name; nullptr when none (no log).
    Node* FindChild(std::string_view name) const;
    // Descendant by a '/'-separated path of exact, case-sensitive names ("UI/Close"). Returns
    // nullptr when the path is missing and logs a warning once per node path and path.
    Node* Find(std::string_view path) const;
    // As Find, without the log: for code that probes for optional children.
    Node* TryFind(std::string_view path) const;

    // ---- active flag
    bool ActiveSelf() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // Active itself, every parent active, and not destroyed.
    bool ActiveInHierarchy() const;

    // ---- lifetime
    // Marks the node for destruction at the end of the frame (see the header comment).
    void Destroy();
    // This node or one of its parents is marked for destruction.
    bool IsDestroyed() const;
    bool IsMarkedDestroyed() const { return m_destroyMarked; }
    NodeHandle Handle() { return NodeHandle(this); }
    // Expires when the node is freed: for routines, tweens and listeners owned by this node.
    LifetimeRef Lifetime() const { return m_life.Ref(); }
    // Frees every node of this node's tree marked by Destroy() (that has a parent; a parentless
    // node is freed by its owner). Called once per frame, after drawing. Returns how many nodes
    // were freed.
    int FlushDestroyed();

    // ---- rect transform
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec2 LocalScale() const { return m_localScale; }
    float Rotation() const { return m_rotation; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float s) { SetLocalScale(Vec2{s, s}); }
    // Degrees, counter-clockwise.
    void SetRotation(float degrees);
    // The node's size (stretched by its anchors plus sizeDelta), in its own units.
    Vec2 Size() const;
    // Sets sizeDelta so that Size() becomes size with the current anchors.
    void SetSize(Vec2 size);
    // The node's rectangle in its own space: the pivot is the origin.
    Rect LocalRect() const;
    // Position of the pivot in the parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // Transform from this node's space to world units (origin at the screen centre, the screen 10
    // units high, y up). A node outside a UiRoot's tree treats its top node's space as the world.
    const Affine2& WorldMatrix() const;
    // Corners in world units: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;
    // Bounding box of the world corners.
    Rect WorldRect() const;
    Vec2 WorldPosition() const { return WorldMatrix().Apply({0, 0}); }
    void SetWorldPosition(Vec2 world);
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // Overall (lossy) scale to world units along x and y.
    Vec2 WorldScale() const;

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // First component of type T (or derived); nullptr when none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->m_parent)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    // First T on this node or a descendant (depth first, in sibling order).
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Every T on this node and its descendants, inactive ones included, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (const auto& child : m_children) child->GetComponentsInChildren(out);
    }
    // Every component, in the order added (destroyed ones until the end of the frame).
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Disables the component at once and frees it with the destroyed nodes at the end of the frame.
    void DestroyComponent(Component* component);

    // The UiRoot whose tree holds this node; nullptr for a node outside any.
    UiRoot* GetUiRoot() const;

private:
    friend class UiRoot;
    void AttachComponent(std::unique_ptr<Component> component);
    void MarkTransformDirty();
    void UpdateWorldMatrix() const;
    Node* FindImpl(std::string_view path) const;

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_active = true;
    bool m_destroyMarked = false;
    UiRoot* m_uiRoot = nullptr; // set on the top node of a UiRoot's tree only
    struct DestroyQueues;
    // What Destroy() and DestroyComponent() queued in this tree; on the top node only.
    std::unique_ptr<DestroyQueues> m_destroyQueues;
    DestroyQueues& TreeQueues();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_localScale{1, 1};
    float m_rotation = 0;

    mutable Affine2 m_world;
    mutable bool m_worldDirty = true;

    engine::Lifetime m_life;
};

} // namespace engine
