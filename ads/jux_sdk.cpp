/*
 * Adds day counters to game events and sends them to the partner as JSON. InitAnalytics counts the
 * days, starts the one-second tick, lets JUXSDKManager put the manager component in place and only
 * then sends "app_open". The OnNewEvent overloads build their text in Payload and pass it to Send,
 * which drops the event while there is no UnitedSDKManager. The tick counts seconds in GameData's
 * OnLineTime, which SendRunTime reports and sets back to zero.
 */
#include "ads/jux_sdk.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ads/jux_sdk_manager.h"
#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/sdk/json_text.h"
#include "framework/platform/services.h"
#include "framework/tables/tools.h"
#include "state/game_data.h"
#include "state/prefs_data.h"

namespace {

constexpr long long kDaySeconds = 24 * 60 * 60;

// The stored date's seconds, or nothing (logged) when it cannot be read.
std::optional<long long> ReadDate(const std::string& key, const std::string& text) {
    if (const std::optional<engine::DateTime> date = engine::DateTime::Parse(text)) return date->ToEpochSeconds();
    engine::Log::Warning("partner: the stored " + key + " \"" + text + "\" is unreadable; counted as a first start");
    return std::nullopt;
}

// Instance is loaded once, so the pointer tested is the one used even if another thread changes it
// in between.
void Send(const std::string& eventId, const std::string& json) {
    if (UnitedSDKManager* manager = UnitedSDKManager::Instance.load()) manager->OnNewEvent(eventId, json);
    else engine::Log::Once(engine::LogLevel::Info, "JUX_SDK.NoManager", "the partner manager is not set up; the event is dropped");
}

} // namespace

JUX_SDK::JUX_SDK(std::function<double()> utcSecondsNow) : m_utcSecondsNow(std::move(utcSecondsNow)) {}

// The tick's callback captures this and must not outlive the object.
JUX_SDK::~JUX_SDK() { m_tick.Kill(); }

long long JUX_SDK::NowUtc8() const {
    // The fraction is floored before the offset is added: 1000.9 becomes 1000, then 29800 with the
    // eight hours.
    const double utc = m_utcSecondsNow ? m_utcSecondsNow() : WQ::Services::Dates().UtcSecondsNow();
    return static_cast<long long>(std::floor(utc)) + kUtcOffsetHours * 3600LL;
}

void JUX_SDK::InitAnalytics() {
    // Comes first so that "app_open" already carries today's counters.
    CountDays();
    m_tick = WQ::Tools::Instance().RepeatInterval(-1, 1.0f, [this] {
        GameData& data = GameData::Instance();
        data.OnLineTime += 1;
        // Testing with >= also catches a count that already stands above 20 when the tick starts.
        if (data.OnLineTime >= kRunSeconds) SendRunTime();
    });
    // Has to come before "app_open", which Send would otherwise drop for want of a manager.
    JUXSDKManager::Instance().InitJUXSDK();
    OnNewEvent("app_open");
}

void JUX_SDK::CountDays() {
    const long long now = NowUtc8();
    const std::string nowText = engine::DateTime::FromEpochSeconds(now).Format();
    registerDate = WQ::PrefsData::GetString("registerDate", "");
    lastOpenDate = WQ::PrefsData::GetString("lastOpenDate", "");
    std::optional<long long> registered = registerDate.empty() ? std::nullopt : ReadDate("registerDate", registerDate);
    if (!registered) {
        // Both dates are overwritten, even a readable lastOpenDate, so a first start ends with
        // both counters at 1.
        registerDate = lastOpenDate = nowText;
        registered = now;
        WQ::PrefsData::SetString("registerDate", registerDate);
        WQ::PrefsData::SetString("lastOpenDate", lastOpenDate);
    }
    if (lastOpenDate.empty()) lastOpenDate = registerDate;
    // An unreadable last date falls back to the registration time.
    const long long lastOpen = ReadDate("lastOpenDate", lastOpenDate).value_or(*registered);
    userDay = 1;
    // Elapsed time counts, not the calendar: a start at 23:00 and one at 08:00 the next morning
    // are 9 hours apart and give 1. The stored date moves only when a full day has passed, so
    // starts at hours 0, 15 and 30 give 2 on the third.
    if (now - lastOpen >= kDaySeconds) {
        userDay = 2;
        lastOpenDate = nowText;
        WQ::PrefsData::SetString("lastOpenDate", lastOpenDate);
    }
    // The first 24 hours are day 1, and 50 hours after registration give 1 + 2 = 3.
    targetDay = static_cast<int>(1 + std::max(0LL, (now - *registered) / kDaySeconds));
}

std::string JUX_SDK::Payload(const engine::sdk::Properties& properties) const {
    engine::sdk::Properties payload;
    payload.reserve(properties.size() + 2);
    payload.insert(payload.end(), properties.begin(), properties.end());
    payload.emplace_back("_day", std::int64_t{targetDay});
    payload.emplace_back("user_day", std::int64_t{userDay});
    std::string json;
    engine::sdk::AppendJsonObject(json, payload);
    return json;
}

void JUX_SDK::SetProperty(const std::string& key, const std::string& value) {
    if (UnitedSDKManager* manager = UnitedSDKManager::Instance.load()) manager->SetUserProperty(key, value);
}

void JUX_SDK::OnNewEvent(const std::string& eventId) { Send(eventId, Payload({})); }

void JUX_SDK::OnNewEvent(const std::string& eventId, const engine::sdk::Properties& properties) {
    Send(eventId, Payload(properties));
}

void JUX_SDK::OnNewEvent(const std::string& eventId, const std::string& key, const WQ::AnalyticsValue& value) {
    Send(eventId, Payload({{key, value}}));
}

// May also be called between ticks: after 7 seconds it reports 7, and the next automatic report is
// a full 20 ticks away. Without the reset the same seconds would be reported again.
void JUX_SDK::SendRunTime() {
    GameData& data = GameData::Instance();
    OnNewEvent("app_run", "_duration", WQ::AnalyticsValue(static_cast<double>(data.OnLineTime)));
    data.OnLineTime = 0;
}

std::string JUX_SDK::GetOnlineParamsByKey(const std::string& key) {
    // With no manager the answer is an empty string, and nothing is logged.
    UnitedSDKManager* manager = UnitedSDKManager::Instance.load();
    return manager ? manager->GetOnlineParamsByKey(key) : std::string();
}

void JUX_SDK::SetAfSource(const std::string& value) {
    if (UnitedSDKManager* manager = UnitedSDKManager::Instance.load()) manager->setAfSource(value);
}

void JUX_SDK::SetChannelAB(const std::string& value) {
    if (UnitedSDKManager* manager = UnitedSDKManager::Instance.load()) manager->setChannelAB(value);
}

void JUX_SDK::SetAfCampaign(const std::string& value) {
    if (UnitedSDKManager* manager = UnitedSDKManager::Instance.load()) manager->setAfcampaign(value);
}
