#pragma once
// Holds the partner analytics instance and the second analytics SDK's. Callers of the partner
// interface test analyticsInstance for null before every call.
#include <memory>

#include "framework/analytics/i_analytics.h"
#include "framework/base/single_ton.h"

namespace WQ {

class AnalyticsController : public SingleTon<AnalyticsController> {
public:
    std::shared_ptr<IAnalytics> analyticsInstance;                     // null until set
    std::shared_ptr<CollectionIAnalytics> CollectionAnalyticsInstance; // null until set

    // Keeps the first instance given and runs its InitAnalytics; later calls are ignored.
    void InitAnalytics(std::shared_ptr<IAnalytics> instance);
    void InitCollection(std::shared_ptr<CollectionIAnalytics> instance);

private:
    friend class WQ::SingleTon<AnalyticsController>;
    AnalyticsController() = default;
};

} // namespace WQ
