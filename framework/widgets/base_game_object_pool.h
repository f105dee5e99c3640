#pragma once
// The record of an object pool, shared by the list-cell pool wrappers. The wrappers own the get
// and release logic: get takes the front of m_queue (moving it under m_trans) or, when the queue
// is empty, instantiates prefab under m_trans; release ignores an item already queued, destroys
// it when the queue holds more than m_maxCount items, and otherwise queues it, parks it under
// poolTf and hides it. Queued items are weak handles: an item destroyed elsewhere is skipped.
#include <deque>
#include <functional>
#include <string>

#include "engine/ui/object_pool.h"

namespace engine {
class UiTemplate;
}

namespace WQ {

class BaseGameObjectPool {
public:
    static constexpr int m_defaultMaxCount = 100;

    explicit BaseGameObjectPool(std::string poolName);
    virtual ~BaseGameObjectPool() = default;
    BaseGameObjectPool(const BaseGameObjectPool&) = delete;
    BaseGameObjectPool& operator=(const BaseGameObjectPool&) = delete;

    virtual void Init(std::string poolName);
    // Empties the queue; the queued objects themselves stay.
    virtual void Destroy();

    // Sets the parent of items in use only while there is none or it no longer exists.
    void setMtrans(engine::Node& node);
    void setPoolTf(engine::Node& node);
    const engine::UiTemplate* prefab() const { return m_prefab; }
    void prefab(const engine::UiTemplate* value) { m_prefab = value; }
    void maxCount(int value) { m_maxCount = value; }
    int maxCount() const { return m_maxCount; }
    const std::string& poolName() const { return m_poolName; }
    engine::Node* trans() const { return m_trans.Get(); }
    engine::Node* parkNode() const { return poolTf.Get(); }

    // The wrappers' get: the first live queued item, moved under m_trans and shown; else a new
    // instance of prefab under m_trans. Null (logged) with neither a queued item nor a prefab and
    // a parent.
    engine::Node* Get();
    // The wrappers' release: an item already queued is ignored; with more than m_maxCount items
    // queued the item is destroyed; otherwise clean runs on it, it is queued, parked under poolTf
    // and hidden.
    void Release(engine::Node& item, const std::function<void(engine::Node&)>& clean = {});
    bool IsQueued(const engine::Node& item) const;

    engine::ParkedQueue m_queue;
    int m_maxCount = m_defaultMaxCount;
    const engine::UiTemplate* m_prefab = nullptr;
    engine::NodeHandle m_trans;
    std::string m_poolName;
    engine::NodeHandle poolTf;
};

} // namespace WQ
