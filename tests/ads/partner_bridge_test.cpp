// The partner bridge on an injected clock: the day counters across starts (first start, a day and
// more later, a clock set back, an unreadable stored date), the payload order, "app_run", and the
// once-per-install attribution events.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/attribution_events.h"
#include "ads/jux_sdk.h"
#include "ads/jux_sdk_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/device/partner_native_class.h"
#include "engine/sdk/attribution_sdk.h"
#include "framework/platform/services.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kHour = 3600;
constexpr double kFirstStart = 1'767'225'600; // 2026-01-01 00:00 UTC

// Gives each test its own preferences, a settable date source and a native class whose calls are
// recorded. The services and AndroidSDK receive pointers to these members, so TearDown must unhook
// them before the fixture is destroyed.
class PartnerBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WQ::Services::SetPreferences(&preferences);
        WQ::Services::SetDateSource(&dates);
        AndroidSDK::SetNativeClass(&partner);
    }
    void TearDown() override {
        AndroidSDK::SetNativeClass(nullptr);
        // The shared instances are dropped too, so a value such as OnLineTime, or the pointer to a
        // test's local SDK, does not reach the next test.
        GameData::SetInstance(nullptr);
        WQ::AttributionEvents::SetInstance(nullptr);
        WQ::Services::Reset();
    }
    // One start at the given UTC time: the day count, as InitAnalytics does it.
    JUX_SDK Start(double utc) {
        // The time is captured by value, so the returned bridge can still ask its clock after
        // Start has ended.
        JUX_SDK bridge([utc] { return utc; });
        bridge.CountDays();
        return bridge;
    }
    // Joins the two arguments of each recorded "onNewEvent" call, the event name and its JSON
    // text, so that tests compare names, key order and number format in one go.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const engine::NativeCall& call : recorder.Calls("onNewEvent"))
            sent.push_back(call.args[0].get<std::string>() + " " + call.args[1].get<std::string>());
        return sent;
    }

    test_support::TempDir folder{"dressup-partner"};
    test_support::FakePreferences preferences;
    test_support::FakeDates dates;
    // Members are built in declaration order: the recorder needs the folder's path, and the
    // partner class below needs the recorder.
    engine::NativeCallRecorder recorder{folder.Path() / "native.jsonl", [] { return std::int64_t{0}; }};
    engine::PartnerNativeClass partner{{}, recorder};
};

TEST_F(PartnerBridgeTest, DayCountersAcrossStartsOnTheGameClockInUtcPlus8) {
    struct Step {
        double utc;
        int day;
        int userDay;
    };
    // The steps share one set of preferences, so their order matters: each start is counted
    // against the dates that earlier ones stored.
    const Step steps[] = {
        {kFirstStart, 1, 1},
        {kFirstStart + 30 * kHour, 2, 2},  // a day and more later: user_day 2, last open moves
        {kFirstStart + 32 * kHour, 2, 1},  // 2 h after that
        {kFirstStart - 50 * kHour, 1, 1},  // clock set back: never below day 1
    };
    for (const Step& step : steps) {
        const JUX_SDK bridge = Start(step.utc);
        EXPECT_EQ(bridge.targetDay, step.day) << step.utc;
        EXPECT_EQ(bridge.userDay, step.userDay) << step.utc;
    }
    // One fixed format, in UTC+8.
    EXPECT_EQ(WQ::PrefsData::GetString("registerDate", ""), "2026-01-01 08:00:00");
    // 30 h after the first start is 06:00 UTC on 2 January, so 14:00 in UTC+8. The starts at +32 h
    // and -50 h left this date alone.
    EXPECT_EQ(WQ::PrefsData::GetString("lastOpenDate", ""), "2026-01-02 14:00:00");
}

TEST_F(PartnerBridgeTest, AnUnreadableStoredDateCountsAsAFirstStart) {
    WQ::PrefsData::SetString("registerDate", "01/02/2026 9:00 AM");
    WQ::PrefsData::SetString("lastOpenDate", "01/02/2026 9:00 AM");
    // The capture has to exist before Start, which is where the message is logged.
    engine::LogCapture log;
    const JUX_SDK bridge = Start(kFirstStart);
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(bridge.targetDay, 1);
    EXPECT_EQ(bridge.userDay, 1);
    // The unreadable text has been replaced by the time of this start, 00:00 UTC written as 08:00.
    EXPECT_EQ(WQ::PrefsData::GetString("registerDate", ""), "2026-01-01 08:00:00");
}

TEST_F(PartnerBridgeTest, PayloadKeepsTheCallersOrderThenTheDaysAndADictionaryCanBeSentTwice) {
    UnitedSDKManager manager;
    JUX_SDK bridge = Start(kFirstStart);
    // "zeta" stands before "alpha" so that a payload with sorted keys would fail the comparison.
    const engine::sdk::Properties properties = {{"zeta", std::string("z")}, {"alpha", std::int64_t{2}}};
    bridge.OnNewEvent("shop", properties);
    bridge.OnNewEvent("shop", properties);
    ASSERT_EQ(properties.size(), 2u) << "the caller's dictionary was changed";
    GameData::Instance().OnLineTime = 20;
    bridge.SendRunTime();
    EXPECT_EQ(GameData::Instance().OnLineTime, 0);
    // The second "shop" line carries the day counters once, as the first does, so sending added
    // nothing to the dictionary. The 20 set in OnLineTime goes out as 20.0, and SendRunTime then
    // sets the field to zero.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          R"(shop {"zeta":"z","alpha":2,"_day":1,"user_day":1})",
                          R"(shop {"zeta":"z","alpha":2,"_day":1,"user_day":1})",
                          R"(app_run {"_duration":20.0,"_day":1,"user_day":1})",
                      }));
}

TEST_F(PartnerBridgeTest, OncePerInstallEventsKeepTheirMarkerAndCountersPersist) {
    engine::sdk::AttributionSdk sdk(folder.Path());
    WQ::AttributionEvents& events = WQ::AttributionEvents::Instance();
    events.SetSdk(&sdk);
    events.SendEvent("day_1_start", {{"up", "1"}}, false);
    // A repeat within the same run; the one after the restart below tests the marker kept in the
    // preferences.
    events.SendEvent("day_1_start", {{"up", "1"}}, false);
    events.WatchRewardAds();
    // A later run: a fresh instance over the same preferences.
    WQ::AttributionEvents::SetInstance(nullptr);
    // The fresh instance has to be given the SDK again.
    WQ::AttributionEvents::Instance().SetSdk(&sdk);
    WQ::AttributionEvents::Instance().SendEvent("day_1_start", {{"up", "1"}}, false);
    WQ::AttributionEvents::Instance().WatchRewardAds();
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_day_1_start", 0), 1);
    // One reward ad was watched in each run, so the second run went on from the stored 1.
    EXPECT_EQ(WQ::PrefsData::GetInt("AdsCount", 0), 2);
    std::ifstream in(folder.Path() / engine::sdk::AttributionSdk::kRecordFileName);
    const std::string records((std::istreambuf_iterator<char>(in)), {});
    size_t days = 0;
    // Moves on one character after each hit, so every occurrence in the record file is counted.
    // Three sends must leave exactly one.
    for (size_t at = records.find("day_1_start"); at != std::string::npos; at = records.find("day_1_start", at + 1)) ++days;
    EXPECT_EQ(days, 1u);
    EXPECT_NE(records.find(R"("af_AdsLevel":"2")"), std::string::npos);
}

TEST_F(PartnerBridgeTest, DormantRetentionCheckOnAnInjectedClock) {
    engine::sdk::AttributionSdk sdk(folder.Path());
    WQ::AttributionEvents& events = WQ::AttributionEvents::Instance();
    events.SetSdk(&sdk);
    dates.now = {2026, 3, 1, 9, 0, 0};
    events.CheckRetention();
    EXPECT_EQ(WQ::PrefsData::GetString("firstLogin", ""), "2026-03-01 09:00:00");
    dates.now = {2026, 3, 1, 18, 0, 0};
    events.CheckRetention(); // same day: nothing new
    // Still the 09:00 of the first check, not 18:00.
    EXPECT_EQ(WQ::PrefsData::GetString("lastLogin", ""), "2026-03-01 09:00:00");
    dates.now = {2026, 3, 3, 10, 0, 0};
    events.CheckRetention();
    // 1 March counts as day 1, so a check on 3 March marks day 3.
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_day_3_start", 0), 1);
    for (int minute = 0; minute < 5; ++minute) events.AddMinute();
    EXPECT_EQ(WQ::PrefsData::GetInt("totalMins", 0), 5);
    // Five minutes in total are enough for level 2.
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_time_level_2", 0), 1);
}

TEST_F(PartnerBridgeTest, DormantInitChecksRetentionAfterFiveSecondsThenCountsMinutes) {
    engine::sdk::AttributionSdk sdk(folder.Path());
    WQ::AttributionEvents::Instance().SetSdk(&sdk);
    dates.now = {2026, 3, 1, 9, 0, 0};
    engine::Clock clock{engine::ClockMode::Fixed};
    engine::Routines routines(clock);
    // Advances the clock frame by frame and updates the routines after each step. The end is set
    // half a step early, so that rounding in the summed time cannot cause an extra frame.
    const auto runSeconds = [&](double seconds) {
        for (const double end = clock.Time() + seconds - engine::Clock::kFixedStep / 2; clock.Time() < end;) {
            clock.BeginFrame();
            routines.Update();
        }
    };
    WQ::AttributionEvents::Instance().Init(routines);
    // Stops just short of the five second wait; the 0.2 s below brings the total to 5.1 s and
    // crosses it.
    runSeconds(4.9);
    EXPECT_FALSE(WQ::PrefsData::HasKey("firstLogin"));
    runSeconds(0.2);
    // The date source is separate from the frame clock and stands still, so the stored time is
    // exactly 09:00:00.
    EXPECT_EQ(WQ::PrefsData::GetString("firstLogin", ""), "2026-03-01 09:00:00");
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_day_1_start", 0), 1);
    EXPECT_EQ(WQ::PrefsData::GetInt("totalMins", 0), 0);
    // Minutes are counted from the end of the wait: at about 65.1 s one has passed, and the four
    // minutes run below make five.
    runSeconds(60);
    EXPECT_EQ(WQ::PrefsData::GetInt("totalMins", 0), 1);
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_time_level_1", 0), 1);
    runSeconds(4 * 60);
    EXPECT_EQ(WQ::PrefsData::GetInt("totalMins", 0), 5);
    EXPECT_EQ(WQ::PrefsData::GetInt("attribution_time_level_2", 0), 1);
    // The events object gone, its routines stop.
    WQ::AttributionEvents::SetInstance(nullptr);
    // Long enough for two more minutes, so a routine still running would raise the total above 5.
    runSeconds(120);
    EXPECT_EQ(WQ::PrefsData::GetInt("totalMins", 0), 5);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

} // namespace
