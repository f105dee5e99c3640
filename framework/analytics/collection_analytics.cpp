/*
 * Passes event names to the SDK unchanged, with a single parameter wrapped as a one-entry property
 * list.
 */
#include "framework/analytics/collection_analytics.h"

#include "engine/sdk/collection_sdk.h"

namespace WQ {

void CollectionAnalytics::InitAnalytics() { m_sdk.EnableCollection(); }

// Does nothing, as the interface demands the method but user properties are not kept.
void CollectionAnalytics::SetProperty(const std::string&, const AnalyticsValue&, PropertyType) {}

void CollectionAnalytics::EventTrack(const std::string& name) { m_sdk.Track(name); }

void CollectionAnalytics::EventTrack(const std::string& name, const std::string& parameter,
                                     const AnalyticsValue& value) {
    m_sdk.Track(name, {{parameter, value}});
}

} // namespace WQ
