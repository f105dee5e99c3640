#pragma once
// The object pool of the studio and the slide shows: role cards, picker cells and slot objects are
// spawned from their templates and, when released, parked under "CommonObjPool", a hidden node made
// the first time a studio initialises and kept until the scenes layer is uninstalled.
#include <string_view>

#include "engine/ui/node.h"
#include "engine/ui/object_pool.h"
#include "framework/base/single_ton.h"

class StudioObjectPool : public SingleTon<StudioObjectPool> {
public:
    static constexpr const char* kParkName = "CommonObjPool";

    ~StudioObjectPool();
    // Makes the park node when it is missing (under CanvasRoot, inactive) and registers it.
    void EnsureParkNode();
    // A copy of the template under parent (a parked one when there is one); nullptr when the
    // template cannot be loaded (logged).
    engine::Node* Spawn(std::string_view templatePath, engine::Node& parent);
    // Parks a copy the pool spawned (anything else is destroyed).
    void Release(engine::Node& node);
    engine::ObjectPool& Pool() { return m_pool; }
    engine::Node* ParkNode() const { return m_pool.ParkNode(); }

private:
    friend class SingleTon<StudioObjectPool>;
    StudioObjectPool() = default;
    engine::ObjectPool m_pool;
};
