/*
 * Routes events and user properties to the SDK. The short EventTrack overloads build a property
 * list and meet in the one taking Properties, which names the event and checks the country gate.
 * SetProperty checks the same gate, and InitAnalytics sends its own property through it. Sdk() is
 * the common access point that reports a missing SDK.
 */
#include "framework/analytics/event_analytics.h"

#include <cctype>
#include <cmath>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/device/app_native_class.h"
#include "engine/sdk/analytics_sdk.h"
#include "framework/tables/common_data.h"
#include "framework/platform/services.h"

namespace WQ {

namespace {

// Read afresh on each call, so a change of the flag takes effect with the next event.
bool GateOpen() { return CommonData::Instance().analyzeCountry; }

} // namespace

std::string EventAnalytics::EventName(const std::string& name) {
    std::string lower = name;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return kPrefix + lower;
}

engine::sdk::AnalyticsSdk* EventAnalytics::Sdk(const char* what) const {
    if (!m_sdk) {
        // All callers share one log key, so the text names only the first kind of call that was
        // dropped.
        engine::Log::Once(engine::LogLevel::Info, "WQ.EventAnalytics.NoSdk",
                          std::string("No analytics SDK registered; dropped: ") + what);
    }
    return m_sdk;
}

void EventAnalytics::EventTrack(const std::string& name) { EventTrack(name, engine::sdk::Properties{}); }

void EventAnalytics::EventTrack(const std::string& name, const std::string& parameter, const std::string& value) {
    EventTrack(name, engine::sdk::Properties{{parameter, value}});
}

void EventAnalytics::EventTrack(const std::string& name, const std::string& parameter, const AnalyticsValue& value) {
    EventTrack(name, engine::sdk::Properties{{parameter, value}});
}

void EventAnalytics::EventTrack(const std::string& name, const engine::sdk::Properties& properties) {
    const std::string eventName = EventName(name);
    // Tested before Sdk(), so a closed gate does not log a missing SDK.
    if (!GateOpen()) return;
    if (auto* sdk = Sdk("events")) sdk->Track(eventName, properties);
}

void EventAnalytics::TimeEvent(const std::string& name) {
    if (auto* sdk = Sdk("timed events")) sdk->TimeEvent(kPrefix + name);
}

void EventAnalytics::SetProperty(const std::string& key, const AnalyticsValue& value, PropertyType type) {
    if (!GateOpen()) return;
    auto* sdk = Sdk("user properties");
    if (!sdk) return;
    const engine::sdk::Properties properties{{key, value}};
    switch (type) {
    case PropertyType::Once: sdk->UserSetOnce(properties); break;
    case PropertyType::Replace: sdk->UserSet(properties); break;
    case PropertyType::Add: sdk->UserAdd(properties); break;
    }
}

void EventAnalytics::InitAnalytics() {
    if (!m_native) {
        engine::Log::Once(engine::LogLevel::Info, "WQ.EventAnalytics.NoNative",
                          "No app native class registered; analytics start notices skipped");
    }
    if (!GateOpen()) {
        // The native side is told of the start even with the gate closed, but the SDK is left
        // untouched.
        if (m_native) m_native->InitTp();
        return;
    }
    auto* sdk = Sdk("analytics start");
    if (!sdk) return;
    sdk->EnableAutoTrack();
    if (m_native) m_native->ThinkInitCom(sdk->DistinctId());
    const auto utcSeconds = static_cast<std::int64_t>(std::floor(Services::Dates().UtcSecondsNow()));
    // Sent on every gated start; Once makes the SDK keep the first date, so later starts do not
    // move it.
    SetProperty("registdate", AnalyticsValue(engine::DateTime::FromEpochSeconds(utcSeconds).Format()),
                PropertyType::Once);
    GetAdvertisingID();
}

std::string EventAnalytics::GetAdvertisingID() const { return "none"; }

} // namespace WQ
