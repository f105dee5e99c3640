/*
 * Reuses template instances by moving handles between two records: a list of copies that are out,
 * each with its template, and one queue of parked copies per template. Spawn takes from the queue
 * and adds to the list, and Release does the reverse. A handle reads as null once its node is
 * gone, so lookups compare live pointers and counts skip dead entries.
 */
#include "engine/ui/object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/template_library.h"

namespace engine {

Node* TakeParked(ParkedQueue& queue) {
    while (!queue.empty()) {
        Node* node = queue.front().Get();
        queue.pop_front();
        if (node) return node;
    }
    return nullptr;
}

bool IsParked(const ParkedQueue& queue, const Node& node) {
    return std::any_of(queue.begin(), queue.end(), [&](const NodeHandle& h) { return h.Get() == &node; });
}

void Park(ParkedQueue& queue, Node& node, Node* parkNode) {
    // Added at the back while TakeParked takes from the front, so the copy parked longest is
    // reused first.
    queue.push_back(node.Handle());
    if (parkNode) node.SetParent(parkNode);
    node.SetActive(false);
}

int LiveCount(const ParkedQueue& queue) {
    return static_cast<int>(std::count_if(queue.begin(), queue.end(), [](const NodeHandle& h) { return h.Get(); }));
}

Node& ObjectPool::Spawn(const UiTemplate& prefab, Node& parent) {
    // The only sweep of dead handles; between spawns both records may still hold some.
    ForgetDead();
    Node* node = TakeParked(m_parked[&prefab]);
    if (node) {
        node->SetParent(&parent);
    } else {
        node = parent.AddChild(prefab.Instantiate());
    }
    node->SetActive(true);
    m_spawned.push_back({node->Handle(), &prefab});
    return *node;
}

void ObjectPool::Release(Node& node) {
    const auto out = std::find_if(m_spawned.begin(), m_spawned.end(),
                                  [&](const Spawned& s) { return s.node.Get() == &node; });
    if (out == m_spawned.end()) {
        // A second Release of the same copy ends here; without this return the parked copy would
        // be destroyed.
        if (IsParked(node)) return;
        Log::Warning("ObjectPool.Release: \"" + node.Path() + "\" was not spawned by this pool; destroyed");
        node.Destroy();
        return;
    }
    // Read before the erase, which invalidates out.
    const UiTemplate* prefab = out->prefab;
    m_spawned.erase(out);
    Park(m_parked[prefab], node, m_parkNode.Get());
}

void ObjectPool::SetParkNode(Node& node) { m_parkNode = node.Handle(); }

void ObjectPool::Clear() {
    // A copy released after this is unknown to the pool, so Release destroys it.
    m_spawned.clear();
    m_parked.clear();
}

bool ObjectPool::IsSpawned(const Node& node) const {
    return std::any_of(m_spawned.begin(), m_spawned.end(), [&](const Spawned& s) { return s.node.Get() == &node; });
}

bool ObjectPool::IsParked(const Node& node) const {
    // The engine:: prefix is needed because the member IsParked hides the free function.
    return std::any_of(m_parked.begin(), m_parked.end(),
                       [&](const auto& entry) { return engine::IsParked(entry.second, node); });
}

int ObjectPool::SpawnedCount() const {
    return static_cast<int>(
        std::count_if(m_spawned.begin(), m_spawned.end(), [](const Spawned& s) { return s.node.Get(); }));
}

int ObjectPool::ParkedCount() const {
    int count = 0;
    for (const auto& entry : m_parked) count += LiveCount(entry.second);
    return count;
}

void ObjectPool::ForgetDead() {
    std::erase_if(m_spawned, [](const Spawned& s) { return !s.node.Get(); });
    for (auto& entry : m_parked) std::erase_if(entry.second, [](const NodeHandle& h) { return !h.Get(); });
}

} // namespace engine
