/*
 * Sends named events to the attribution SDK, with the preferences as the memory for what was sent
 * and counted. The ad counters, the day check and the minute timer all end in SendEvent, which
 * drops repeats of a once-only name by its marker. Init chains the timed part: the day check runs
 * once, then a separate endless routine adds the minutes.
 */
#include "ads/attribution_events.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/sdk/attribution_sdk.h"
#include "framework/launch/game_lanuch.h"
#include "framework/platform/services.h"
#include "state/prefs_data.h"

namespace WQ {
namespace {

// Total minutes of play; the position plus one is the level, so 1 gives level 1, 5 gives level 2
// and 30000 gives level 30. Inserting a value shifts the levels after it.
constexpr std::array<int, 30> kTimerMinutes = {1,    5,    10,   15,    20,    30,    40,    60,    120,   300,
                                               600,  900,  1200, 1500,  1800,  2400,  3000,  3600,  4200,  5400,
                                               6600, 7800, 9000, 12000, 15000, 18000, 21000, 24000, 27000, 30000};

// A missing key reads as 0, so the first call stores and returns 1.
int Increment(const char* key) {
    const int n = PrefsData::GetInt(key, 0) + 1;
    PrefsData::SetInt(key, n);
    return n;
}

} // namespace

void AttributionEvents::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values,
                                  bool repeatSend) {
    if (!repeatSend) {
        const std::string marker = kMarkerPrefix + eventName;
        if (PrefsData::HasKey(marker)) return;
        PrefsData::SetInt(marker, 1);
    }
    if (!m_sdk) {
        engine::Log::Once(engine::LogLevel::Info, "WQ.AttributionEvents.NoSdk", "no attribution SDK; events are dropped");
        return;
    }
    m_sdk->LogEvent(eventName, values);
}

void AttributionEvents::WatchRewardAds() {
    SendEvent("level_Ads", {{"af_AdsLevel", std::to_string(Increment("AdsCount"))}}, true);
}

void AttributionEvents::WatchInsertAds() {
    SendEvent("level_InsertAds", {{"af_InsertLevel", std::to_string(Increment("InsertAdsCount"))}}, true);
}

void AttributionEvents::Init() {
    if (GameLanuch::_instance) Init(GameLanuch::_instance->Routines());
}

void AttributionEvents::Init(engine::Routines& routines) {
    // The inner routine is started from inside the outer one, so routines is captured by reference
    // and must still exist five seconds later. Both are tied to m_lifetime.
    routines.Start(engine::RoutineSteps().Wait(5).Call([this, &routines] {
        CheckRetention();
        routines.Start(engine::RoutineSteps().Wait(60).Call([this] { AddMinute(); }).Repeat(engine::RoutineSteps::kInfinite),
                       m_lifetime.Ref());
    }),
                   m_lifetime.Ref());
}

// With a first login on the 3rd and a start on the 5th, days is 2 and the event is "day_3_start";
// from 7 days on nothing is sent. An unreadable first login counts as 0 days.
void AttributionEvents::CheckRetention() {
    const engine::DateTime now = Services::Dates().LocalNow();
    std::string text = PrefsData::GetString("lastLogin", "");
    if (text.empty()) {
        text = now.Format();
        PrefsData::SetString("firstLogin", text);
        SendEvent("day_1_start", {{"up", "1"}}, false);
    } else {
        const std::optional<engine::DateTime> last = engine::DateTime::Parse(text);
        if (!last) engine::Log::Warning("attribution: the stored last login \"" + text + "\" is unreadable; counted as a new day");
        // Compares calendar dates, not elapsed hours: 23:59 and 00:01 are different days. On the
        // same date text is left alone, so lastLogin keeps the time of that day's first check.
        if (!last || last->FormatDate() != now.FormatDate()) {
            const std::optional<engine::DateTime> first = engine::DateTime::Parse(PrefsData::GetString("firstLogin", ""));
            const long long days = first ? std::llabs(now.EpochDay() - first->EpochDay()) : 0;
            if (days <= 6) SendEvent("day_" + std::to_string(days + 1) + "_start", {{"up", "1"}}, false);
            text = now.Format();
        }
    }
    PrefsData::SetString("lastLogin", text);
}

void AttributionEvents::AddMinute() {
    // 0 stands for not loaded yet; reading again when the stored total is also 0 does no harm.
    if (totalMins == 0) totalMins = PrefsData::GetInt("totalMins", 0);
    totalMins += 1;
    PrefsData::SetInt("totalMins", totalMins);
    // An exact match is enough because the total grows by one per call: at 20 minutes the index is
    // 4 and the level 5.
    const auto at = std::find(kTimerMinutes.begin(), kTimerMinutes.end(), totalMins);
    if (at == kTimerMinutes.end()) return;
    const std::string level = std::to_string(at - kTimerMinutes.begin() + 1);
    SendEvent("level_Timer", {{"af_timerLevel", level}}, false);
    SendEvent("time_level_" + level, {{"up", "1"}}, false);
}

} // namespace WQ
