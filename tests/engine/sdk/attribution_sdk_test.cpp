/*
 * Runs AttributionSdk against a temporary data folder: configure, Init with a listener, Start,
 * then wait for the listener to be called. The conversion result arrives on the SDK's own worker
 * thread, so the tests poll a locked count before they look at what was received. What the SDK
 * wrote is read back from attribution.jsonl, which later instances in the same folder share.
 * Turning conversion text into a flat map is checked without an instance.
 */
#include "engine/sdk/attribution_sdk.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "sdk_test_util.h"

using namespace engine::sdk;
using sdk_test::DataDir;
using sdk_test::ReadLines;
using sdk_test::RecordsOfKind;
using sdk_test::WaitFor;

namespace {

// Keeps what the attribution listener received, and on which thread.
struct Received {
    // Held by both callbacks and by Count(), because the SDK's worker writes the fields below
    // while the test thread polls.
    std::mutex mutex;
    std::vector<std::string> data;
    std::vector<std::string> errors;
    std::thread::id thread;

    // Both callbacks capture this, so a Received has to outlive the SDK they are given to. The
    // tests declare it before the AttributionSdk for that reason: locals are destroyed in reverse
    // order.
    AttributionListener Listener() {
        return {[this](const std::string& text) {
                    std::lock_guard lock(mutex);
                    data.push_back(text);
                    thread = std::this_thread::get_id();
                },
                [this](const std::string& error) {
                    std::lock_guard lock(mutex);
                    errors.push_back(error);
                    thread = std::this_thread::get_id();
                }};
    }
    // Adds successes and failures, so a wait for 1 ends on either outcome and the wrong one shows
    // at once instead of as a timeout.
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return data.size() + errors.size();
    }
};

// Sets only the delay and keeps the rest of the given config; 20 ms leaves plenty of room inside
// the two seconds WaitFor allows.
AttributionConfig Quick(AttributionConfig config = {}) {
    config.conversionDelay = std::chrono::milliseconds(20);
    return config;
}

} // namespace

TEST(AttributionSdk, DeliversOrganicByDefaultFromAWorkerThread) {
    DataDir dir;
    Received received;
    {
        AttributionSdk attribution(dir.Path(), Quick());
        attribution.SetDebug(false);
        attribution.Init("secret-dev-key", "com.example.dressup", received.Listener());
        attribution.Start();
        // Seeing the count under the mutex puts the callback's writes before this point, so thread
        // and data can then be read without the lock.
        ASSERT_TRUE(WaitFor([&] { return received.Count() == 1; }));
        EXPECT_NE(received.thread, std::this_thread::get_id());
        EXPECT_EQ(received.thread, attribution.WorkerThreadId());
    }
    const auto map = AttributionSdk::ConversionDataToMap(received.data.at(0));
    EXPECT_EQ(map.at("af_status"), "Organic");
    EXPECT_EQ(map.count("media_source"), 0u);
    EXPECT_EQ(map.at("is_first_launch"), "true");
    // The developer key is never written down.
    for (const auto& line : ReadLines(dir.Path() / "attribution.jsonl"))
        EXPECT_EQ(line.find("secret-dev-key"), std::string::npos) << line;
    EXPECT_EQ(RecordsOfKind(dir.Path() / "attribution.jsonl", "conversion_data").size(), 1u);
}

TEST(AttributionSdk, ConversionDataFromTheConfigAndOnlyTheFirstStartIsTheFirstLaunch) {
    DataDir dir;
    AttributionConfig config;
    config.conversionData = {{"af_status", "Non-organic"}, {"media_source", "SomeNetwork_int"}, {"campaign", "winter"}};
    // Both rounds use the same folder but a new SDK and listener, so whatever turns "true" into
    // "false" has to outlast the SDK object.
    for (const char* expectedFirst : {"true", "false"}) {
        Received received;
        AttributionSdk attribution(dir.Path(), Quick(config));
        attribution.Init("key", "app", received.Listener());
        attribution.Start();
        ASSERT_TRUE(WaitFor([&] { return received.Count() == 1; }));
        const auto map = AttributionSdk::ConversionDataToMap(received.data.at(0));
        EXPECT_EQ(map.at("af_status"), "Non-organic");
        EXPECT_EQ(map.at("media_source"), "SomeNetwork_int");
        EXPECT_EQ(map.at("campaign"), "winter");
        EXPECT_EQ(map.at("is_first_launch"), expectedFirst);
    }
}

TEST(AttributionSdk, ConfiguredFailureReachesTheFailureListener) {
    DataDir dir;
    AttributionConfig config;
    config.conversionError = "network unreachable";
    Received received;
    AttributionSdk attribution(dir.Path(), Quick(config));
    attribution.Init("key", "app", received.Listener());
    attribution.Start();
    ASSERT_TRUE(WaitFor([&] { return received.Count() == 1; }));
    // A configured error takes the place of the conversion data: the configured text is passed on
    // unchanged and the success callback stays silent.
    EXPECT_EQ(received.errors.at(0), "network unreachable");
    EXPECT_TRUE(received.data.empty());
}

TEST(AttributionSdk, DestroyedBeforeDeliveryCallsNoListener) {
    DataDir dir;
    Received received;
    {
        AttributionConfig config;
        // Long enough that the scope below closes before the delivery is due. The 250 ms sleep
        // afterwards runs past that moment, so a late call would still be counted.
        config.conversionDelay = std::chrono::milliseconds(200);
        AttributionSdk attribution(dir.Path(), config);
        attribution.Init("key", "app", received.Listener());
        attribution.Start();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(received.Count(), 0u);
}

TEST(AttributionSdk, InAppEventsAreRecordedWithTheirValues) {
    DataDir dir;
    {
        // Neither Init nor Start is called: recording an event does not depend on them. The file
        // is read once the SDK has been destroyed.
        AttributionSdk attribution(dir.Path());
        attribution.LogEvent("level_Ads", {{"af_AdsLevel", "3"}});
    }
    const auto events = RecordsOfKind(dir.Path() / "attribution.jsonl", "in_app_event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_Ads");
    EXPECT_EQ(events[0]["properties"]["af_AdsLevel"], "3");
}

TEST(AttributionSdk, ConversionDataThatIsNoObjectGivesAnEmptyDictionary) {
    engine::LogCapture log;
    // One log entry is expected for each of the five texts: nothing at all, plain words, an array,
    // a bare string and an object without its closing brace.
    for (const char* text : {"", "not json", "[1,2]", "\"Organic\"", "{\"af_status\": \"Organic\""})
        EXPECT_TRUE(AttributionSdk::ConversionDataToMap(text).empty()) << text;
    EXPECT_EQ(log.Count("not a JSON object"), 5);
    // Values that are not strings become their JSON text, so null turns into the four letters
    // "null" and keeps its key. Strings lose their quotes.
    const auto map = AttributionSdk::ConversionDataToMap(R"({"n": 3, "b": false, "s": "x", "z": null})");
    EXPECT_EQ(map.at("n"), "3");
    EXPECT_EQ(map.at("b"), "false");
    EXPECT_EQ(map.at("s"), "x");
    EXPECT_EQ(map.at("z"), "null");
}
