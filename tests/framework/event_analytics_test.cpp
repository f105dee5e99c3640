/*
 * Checks what the analytics layer hands to its SDKs by reading back what they leave behind. Event
 * and property calls go through the EventAnalytics singleton to an SDK that writes JSON lines into
 * a temporary directory, and Records parses that file again. Native calls land in a recorder
 * instead of a device. The singletons hold plain pointers to fixture members, so SetUp wires them
 * anew and TearDown drops them before those members are destroyed. The last test covers
 * AnalyticsController, which starts partner implementations.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/app_native_class.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/collection_sdk.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/collection_analytics.h"
#include "framework/analytics/event_analytics.h"
#include "framework_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using WQ::EventAnalytics;
using WQ::PropertyType;

class AnalyticsTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it installs the fake services and drops CommonData, so a
        // gate closed by one test is not still closed in the next.
        FrameworkTest::SetUp();
        sdk = std::make_unique<engine::sdk::AnalyticsSdk>(dir.Path());
        // Dropping the old instance makes the next Instance call build a new one, so no state
        // carries over from an earlier test.
        EventAnalytics::SetInstance(nullptr);
        EventAnalytics::Instance().SetSdk(sdk.get());
        EventAnalytics::Instance().SetNativeApp(&native);
        WQ::AnalyticsController::SetInstance(nullptr);
    }
    void TearDown() override {
        EventAnalytics::SetInstance(nullptr);
        WQ::AnalyticsController::SetInstance(nullptr);
        FrameworkTest::TearDown();
    }
    // Every record written so far.
    std::vector<nlohmann::json> Records() const {
        // The whole file is read again on each call, so a later call includes the earlier records.
        // If no file exists yet the loop does not run and the result is empty.
        std::vector<nlohmann::json> records;
        std::ifstream file(dir / engine::sdk::AnalyticsSdk::kRecordFileName);
        for (std::string line; std::getline(file, line);) records.push_back(nlohmann::json::parse(line));
        return records;
    }

    test_support::TempDir dir;
    std::unique_ptr<engine::sdk::AnalyticsSdk> sdk;
    engine::NativeCallRecorder recorder{{}, {}};
    // Declared after recorder because it takes a reference to it.
    engine::AppNativeClass native{{}, recorder};
};

// Covers the four ways to send an event: bare, with one text, with one number and with a property
// set. "LoseFocus" becomes "lumo_losefocus"; property names and values keep their form, as "Shop"
// shows.
TEST_F(AnalyticsTest, EventsGoOutPrefixedAndLowerCasedWithTheirProperties) {
    auto& analytics = EventAnalytics::Instance();
    analytics.EventTrack("LoseFocus");
    analytics.EventTrack("AdTransform", "locate", std::string("Shop"));
    analytics.EventTrack("adimp", "adim_state", 1);
    analytics.EventTrack("EnterTime", engine::sdk::Properties{{"time", 1.25}, {"panel", std::string("StartPanel")}});
    const auto records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["kind"], "track");
    EXPECT_EQ(records[0]["name"], "lumo_losefocus");
    EXPECT_EQ(records[1]["name"], "lumo_adtransform");
    EXPECT_EQ(records[1]["properties"]["locate"], "Shop");
    EXPECT_EQ(records[2]["properties"]["adim_state"], 1);
    EXPECT_EQ(records[3]["name"], "lumo_entertime");
    EXPECT_DOUBLE_EQ(records[3]["properties"]["time"].get<double>(), 1.25);
}

// The mode picks the kind of record: Once gives user_set_once, Replace gives user_set and Add
// gives user_add.
TEST_F(AnalyticsTest, UserPropertiesFollowTheirMode) {
    auto& analytics = EventAnalytics::Instance();
    analytics.SetProperty("abkey", 1, PropertyType::Once);
    analytics.SetProperty("lastquittime", "2026-05-10 12:00:00", PropertyType::Replace);
    analytics.SetProperty("totalclover", 3, PropertyType::Add);
    const auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["kind"], "user_set_once");
    EXPECT_EQ(records[0]["properties"]["abkey"], 1);
    EXPECT_EQ(records[1]["kind"], "user_set");
    EXPECT_EQ(records[1]["properties"]["lastquittime"], "2026-05-10 12:00:00");
    EXPECT_EQ(records[2]["kind"], "user_add");
}

TEST_F(AnalyticsTest, TheGateStopsEventsAndPropertiesButNotTimers) {
    // With the gate shut, the event and the property leave no record, and InitAnalytics still
    // makes the initTp call but not thinkInitCom. The single record left is the timer's, under the
    // same prefixed name that the event will use.
    WQ::CommonData::Instance().analyzeCountry = false;
    auto& analytics = EventAnalytics::Instance();
    analytics.EventTrack("capsuleexit");
    analytics.SetProperty("abkey", 0, PropertyType::Once);
    analytics.TimeEvent("capsuleexit");
    analytics.InitAnalytics();
    const auto shut = Records();
    ASSERT_EQ(shut.size(), 1u);
    EXPECT_EQ(shut[0]["kind"], "time_event");
    EXPECT_EQ(shut[0]["name"], "lumo_capsuleexit");
    EXPECT_EQ(recorder.Calls("initTp").size(), 1u);
    EXPECT_TRUE(recorder.Calls("thinkInitCom").empty());

    // The timer started while the gate was shut still times the event once it opens.
    WQ::CommonData::Instance().analyzeCountry = true;
    analytics.EventTrack("capsuleexit");
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["kind"], "track");
    EXPECT_TRUE(records[1]["properties"].contains(engine::sdk::AnalyticsSdk::kDurationProperty));
}

TEST_F(AnalyticsTest, StartSwitchesOnAutomaticEventsAndRecordsTheRegistrationDate) {
    // The extra half second must not show: the date is written in whole seconds.
    dates.utcSeconds = 1'767'225'600.5; // 2026-01-01 00:00:00 UTC
    EventAnalytics::Instance().InitAnalytics();
    const auto calls = recorder.Calls("thinkInitCom");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, nlohmann::json::array({sdk->DistinctId()}));
    // Start-up may write other records too, so the loop searches for the date, and the flag makes
    // the test fail if none is found.
    bool registered = false;
    for (const auto& record : Records()) {
        if (record["kind"] == "user_set_once" && record["properties"].contains("registdate")) {
            EXPECT_EQ(record["properties"]["registdate"], "2026-01-01 00:00:00");
            registered = true;
        }
    }
    EXPECT_TRUE(registered);
    EXPECT_EQ(EventAnalytics::Instance().GetAdvertisingID(), "none");
}

TEST_F(AnalyticsTest, WithoutAnSdkCallsAreDropped) {
    // The SDK object still exists but is no longer connected, so an empty record file shows that
    // the calls ended before reaching it.
    EventAnalytics::Instance().SetSdk(nullptr);
    EXPECT_NO_THROW(EventAnalytics::Instance().EventTrack("entertime"));
    EXPECT_NO_THROW(EventAnalytics::Instance().InitAnalytics());
    EXPECT_TRUE(Records().empty());
}

// Counts how often it is started and ignores everything else, which is enough to tell which
// partner the controller accepted.
struct CountingPartner final : WQ::IAnalytics {
    int inits = 0;
    void InitAnalytics() override { ++inits; }
    void SetProperty(const std::string&, const std::string&) override {}
    void OnNewEvent(const std::string&) override {}
    void OnNewEvent(const std::string&, const engine::sdk::Properties&) override {}
    void OnNewEvent(const std::string&, const std::string&, const WQ::AnalyticsValue&) override {}
    void SendRunTime() override {}
    std::string GetOnlineParamsByKey(const std::string&) override { return {}; }
    void SetAfSource(const std::string&) override {}
    void SetChannelAB(const std::string&) override {}
    void SetAfCampaign(const std::string&) override {}
};

TEST_F(AnalyticsTest, TheControllerKeepsTheFirstInstance) {
    auto& controller = WQ::AnalyticsController::Instance();
    EXPECT_EQ(controller.analyticsInstance, nullptr);
    auto first = std::make_shared<CountingPartner>();
    auto second = std::make_shared<CountingPartner>();
    // The second call is ignored: the first partner stays and is not started again, and the second
    // is not started at all.
    controller.InitAnalytics(first);
    controller.InitAnalytics(second);
    EXPECT_EQ(controller.analyticsInstance, first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);

    engine::sdk::CollectionSdk collection(dir.Path());
    // Collection has its own entry point, so the analytics instance set above does not block it.
    // Handing over the partner is enough to start collecting.
    controller.InitCollection(std::make_shared<WQ::CollectionAnalytics>(collection));
    EXPECT_TRUE(collection.IsCollecting());
}

} // namespace
