#pragma once
// The partner interface (WQ::IAnalytics) over the partner SDK: every event carries two day
// counters after the caller's own properties, in order ("_day": days since the first start,
// "user_day": 2 on the first start a day or more after the last counted one, else 1), and goes out
// as JSON text through UnitedSDKManager. "app_open" at start, "app_run" every 20 s of play.
//
// Dates are stored as "yyyy-MM-dd HH:mm:ss" in UTC+8, from the game clock; a stored date that
// cannot be read counts as a first start (logged), and a clock set back never gives "_day" below 1.
// Sending builds a fresh payload each time and is safe from the ad SDK's thread.
#include <functional>
#include <string>

#include "engine/tween/tween.h"
#include "framework/analytics/i_analytics.h"

class JUX_SDK final : public WQ::IAnalytics {
public:
    static constexpr int kRunSeconds = 20;
    static constexpr int kUtcOffsetHours = 8;

    // utcSecondsNow: the current UTC time (the game clock); empty: WQ::Services::Dates().
    explicit JUX_SDK(std::function<double()> utcSecondsNow = {});
    ~JUX_SDK() override;

    void InitAnalytics() override;
    void SetProperty(const std::string& key, const std::string& value) override;
    void OnNewEvent(const std::string& eventId) override;
    void OnNewEvent(const std::string& eventId, const engine::sdk::Properties& properties) override;
    void OnNewEvent(const std::string& eventId, const std::string& key, const WQ::AnalyticsValue& value) override;
    void SendRunTime() override;
    std::string GetOnlineParamsByKey(const std::string& key) override;
    void SetAfSource(const std::string& value) override;
    void SetChannelAB(const std::string& value) override;
    void SetAfCampaign(const std::string& value) override;

    // The day count of InitAnalytics (without the tick); tests call it on an injected clock.
    void CountDays();
    // The JSON text sent for an event: the properties in order, then the two day fields.
    std::string Payload(const engine::sdk::Properties& properties) const;

    std::string registerDate;
    std::string lastOpenDate;
    int targetDay = 1;
    int userDay = 1;

private:
    // The current date-time in UTC+8, as seconds of that zone.
    long long NowUtc8() const;

    std::function<double()> m_utcSecondsNow;
    engine::Tween m_tick;
};
