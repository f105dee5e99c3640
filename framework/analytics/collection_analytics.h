#pragma once
// The second analytics SDK: InitAnalytics switches its data collection on; events are logged in it;
// user properties are not kept.
#include "framework/analytics/i_analytics.h"

namespace engine::sdk {
class CollectionSdk;
}

namespace WQ {

class CollectionAnalytics final : public CollectionIAnalytics {
public:
    // The SDK must outlive the wrapper.
    explicit CollectionAnalytics(engine::sdk::CollectionSdk& sdk) : m_sdk(sdk) {}
    void InitAnalytics() override;
    void SetProperty(const std::string& key, const AnalyticsValue& value, PropertyType type) override;
    void EventTrack(const std::string& name) override;
    void EventTrack(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override;

private:
    engine::sdk::CollectionSdk& m_sdk;
};

} // namespace WQ
