/*
 * Hands out nodes from a queue of parked ones and builds new ones from a template only when no
 * live node is left in it. Release and Get share m_queue: Release adds to it and Get takes from
 * it.
 */
#include "framework/widgets/base_game_object_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/template_library.h"

namespace WQ {

BaseGameObjectPool::BaseGameObjectPool(std::string poolName) {
    m_maxCount = m_defaultMaxCount;
    m_queue.clear();
    // Construction calls this class's Init; a derived override is not yet in place.
    BaseGameObjectPool::Init(std::move(poolName));
}

void BaseGameObjectPool::Init(std::string poolName) { m_poolName = std::move(poolName); }

void BaseGameObjectPool::Destroy() { m_queue.clear(); }

void BaseGameObjectPool::setMtrans(engine::Node& node) {
    // The first live parent wins: a later call changes nothing until that node is destroyed and
    // its handle gives null.
    if (!m_trans.Get()) m_trans = node.Handle();
}

void BaseGameObjectPool::setPoolTf(engine::Node& node) { poolTf = node.Handle(); }

engine::Node* BaseGameObjectPool::Get() {
    engine::Node* parent = m_trans.Get();
    if (engine::Node* item = engine::TakeParked(m_queue)) {
        // Without a live parent the item is still shown, under whatever node it has now.
        if (parent) item->SetParent(parent);
        item->SetActive(true);
        return item;
    }
    if (!m_prefab || !parent) {
        engine::Log::Warning("WQ.BaseGameObjectPool.Get: pool \"" + m_poolName + "\" has no prefab or parent");
        return nullptr;
    }
    return parent->AddChild(m_prefab->Instantiate());
}

bool BaseGameObjectPool::IsQueued(const engine::Node& item) const {
    return engine::IsParked(m_queue, item);
}

void BaseGameObjectPool::Release(engine::Node& item, const std::function<void(engine::Node&)>& clean) {
    if (IsQueued(item)) return;
    // The test runs before the item is added, so with a limit of 100 the queue can grow to 101. A
    // negative limit counts as 0, which would otherwise turn into a huge unsigned number.
    if (m_queue.size() > static_cast<size_t>(std::max(m_maxCount, 0))) {
        item.Destroy();
        return;
    }
    if (clean) clean(item);
    engine::Park(m_queue, item, poolTf.Get());
}

} // namespace WQ
