#pragma once
// The facade of the event-analytics SDK. Event names go out as "lumo_" + the name in lower case
// (names that differ only in case are one event). While CommonData.analyzeCountry is false no
// event or user property is sent. Without a registered SDK, calls are dropped (logged once).
// Callable from the ad SDK's threads: the facade keeps no state of its own beyond its two handles.
#include <string>
#include <type_traits>

#include "framework/analytics/i_analytics.h"
#include "framework/base/single_ton.h"

namespace engine {
class AppNativeClass;
namespace sdk {
class AnalyticsSdk;
}
} // namespace engine

namespace WQ {

class EventAnalytics : public SingleTon<EventAnalytics> {
public:
    static constexpr const char* kPrefix = "lumo_";

    // The SDK and the app's native class; not owned, null to unregister.
    void SetSdk(engine::sdk::AnalyticsSdk* sdk) { m_sdk = sdk; }
    void SetNativeApp(engine::AppNativeClass* native) { m_native = native; }

    void EventTrack(const std::string& name);
    void EventTrack(const std::string& name, const std::string& parameter, const std::string& value);
    void EventTrack(const std::string& name, const std::string& parameter, const AnalyticsValue& value);
    template <class T>
        requires(std::is_arithmetic_v<T>)
    void EventTrack(const std::string& name, const std::string& parameter, T value) {
        EventTrack(name, parameter, engine::sdk::MakeValue(value));
    }
    void EventTrack(const std::string& name, const engine::sdk::Properties& properties);

    // Starts the SDK's duration timer for "lumo_" + name, case unchanged and without the gate.
    void TimeEvent(const std::string& name);

    void SetProperty(const std::string& key, const AnalyticsValue& value, PropertyType type);
    template <class T>
        requires(std::is_arithmetic_v<T>)
    void SetProperty(const std::string& key, T value, PropertyType type) {
        SetProperty(key, engine::sdk::MakeValue(value), type);
    }
    void SetProperty(const std::string& key, const char* value, PropertyType type) {
        SetProperty(key, AnalyticsValue(std::string(value)), type);
    }

    // Starts the SDK: with the gate off only the native "initTp"; otherwise the automatic events,
    // the native "thinkInitCom" with the distinct id, "registdate" (UTC now, set once), and the
    // advertising id lookup.
    void InitAnalytics();

    // The advertising id; "none" when the device has no advertising-id service (as here).
    std::string GetAdvertisingID() const;

    // "lumo_" + the name in lower case.
    static std::string EventName(const std::string& name);

private:
    friend class WQ::SingleTon<EventAnalytics>;
    EventAnalytics() = default;
    engine::sdk::AnalyticsSdk* Sdk(const char* what) const;

    engine::sdk::AnalyticsSdk* m_sdk = nullptr;
    engine::AppNativeClass* m_native = nullptr;
};

} // namespace WQ
