#pragma once
// The two analytics interfaces the controller holds: the partner's (implemented by the partner SDK
// bridge) and the second analytics SDK's, whose collection is only switched on.
#include <string>

#include "engine/sdk/sdk_types.h"
#include "framework/analytics/property_type.h"

namespace WQ {

using AnalyticsValue = engine::sdk::PropertyValue;

// Partner analytics; event names are sent unchanged.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void InitAnalytics() = 0;
    virtual void SetProperty(const std::string& key, const std::string& value) = 0;
    virtual void OnNewEvent(const std::string& eventId) = 0;
    // The properties go out in the order given; the caller's list is not changed.
    virtual void OnNewEvent(const std::string& eventId, const engine::sdk::Properties& properties) = 0;
    virtual void OnNewEvent(const std::string& eventId, const std::string& key, const AnalyticsValue& value) = 0;
    virtual void SendRunTime() = 0;
    virtual std::string GetOnlineParamsByKey(const std::string& key) = 0;
    virtual void SetAfSource(const std::string& value) = 0;
    virtual void SetChannelAB(const std::string& value) = 0;
    virtual void SetAfCampaign(const std::string& value) = 0;
};

class CollectionIAnalytics {
public:
    virtual ~CollectionIAnalytics() = default;
    virtual void InitAnalytics() = 0;
    virtual void SetProperty(const std::string& key, const AnalyticsValue& value, PropertyType type) = 0;
    virtual void EventTrack(const std::string& name) = 0;
    virtual void EventTrack(const std::string& name, const std::string& parameter, const AnalyticsValue& value) = 0;
};

} // namespace WQ
