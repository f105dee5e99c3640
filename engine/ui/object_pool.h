#pragma once
// Reuse of template instances. Spawn gives a live copy of a template under a parent: a parked copy
// of that template when there is one, else a new instance. Release parks a spawned copy (hidden,
// under the park node) until the next Spawn of its template. The pool holds weak handles only: a
// copy destroyed while spawned or parked is simply forgotten.
//
// The parked-queue helpers below are the one parking logic; the framework's list-cell pool record
// uses them too.
#include <deque>
#include <map>
#include <vector>

#include "engine/ui/node.h"

namespace engine {

class UiTemplate;

using ParkedQueue = std::deque<NodeHandle>;

// Removes and returns the first live node of queue (destroyed ones are dropped); null when none.
Node* TakeParked(ParkedQueue& queue);
// Whether node is in queue.
bool IsParked(const ParkedQueue& queue, const Node& node);
// Appends node to queue, moves it under parkNode (when not null) and hides it.
void Park(ParkedQueue& queue, Node& node, Node* parkNode);
// Live nodes in queue.
int LiveCount(const ParkedQueue& queue);

class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A live copy of prefab, the last child of parent, active. The template must outlive the
    // copies the pool keeps for it.
    Node& Spawn(const UiTemplate& prefab, Node& parent);
    // Parks a copy this pool spawned: hidden, under the park node (where it is when none is set).
    // A copy already parked is left as it is; a node this pool did not spawn is destroyed (logged),
    // since no template would take it back.
    void Release(Node& node);
    // Where released copies wait. Copies already parked stay where they are.
    void SetParkNode(Node& node);
    // Null when none is set or it was destroyed.
    Node* ParkNode() const { return m_parkNode.Get(); }
    // Forgets every copy, spawned and parked; destroys none.
    void Clear();

    bool IsSpawned(const Node& node) const;
    bool IsParked(const Node& node) const;
    // Live copies out (spawned and not released).
    int SpawnedCount() const;
    // Live copies parked, over all templates.
    int ParkedCount() const;

private:
    struct Spawned {
        NodeHandle node;
        const UiTemplate* prefab;
    };
    void ForgetDead();

    std::vector<Spawned> m_spawned;
    std::map<const UiTemplate*, ParkedQueue> m_parked;
    NodeHandle m_parkNode;
};

} // namespace engine
