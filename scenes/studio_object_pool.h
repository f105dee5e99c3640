#pragma once
// The object pool of the studio's lists: picker cells, role cards and slot objects are spawned from
// it and released to it. The studio sets its park node ("CommonObjPool"); until then released
// copies wait hidden where they are. Lives for the run; the scenes install drops it.
#include "engine/ui/object_pool.h"
#include "framework/base/single_ton.h"

class StudioObjectPool : public SingleTon<StudioObjectPool> {
public:
    engine::ObjectPool pool;

private:
    friend class SingleTon<StudioObjectPool>;
    StudioObjectPool() = default;
};
