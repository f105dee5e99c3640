/*
 * Fills each of the two slots once and starts the instance right after storing it; a null argument
 * leaves the slot open for a later call.
 */
#include "framework/analytics/analytics_controller.h"

namespace WQ {

void AnalyticsController::InitAnalytics(std::shared_ptr<IAnalytics> instance) {
    if (analyticsInstance || !instance) return;
    analyticsInstance = std::move(instance);
    analyticsInstance->InitAnalytics();
}

void AnalyticsController::InitCollection(std::shared_ptr<CollectionIAnalytics> instance) {
    if (CollectionAnalyticsInstance || !instance) return;
    CollectionAnalyticsInstance = std::move(instance);
    CollectionAnalyticsInstance->InitAnalytics();
}

} // namespace WQ
