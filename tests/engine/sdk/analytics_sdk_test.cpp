/*
 * Checks what the analytics and collection SDKs write to their files in a temporary folder, one
 * JSON record per line. Most tests make calls inside an inner scope, let the destructor finish the
 * file, and then read the records back. Tests of time pass in a clock they move by hand. The
 * distinct id is kept in a separate file beside the records, so several tests build a second
 * instance on the same folder to see what a restart keeps.
 */
#include "engine/sdk/analytics_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/sdk/collection_sdk.h"
#include "sdk_test_util.h"

using namespace engine::sdk;
using sdk_test::DataDir;
using sdk_test::ReadLines;
using sdk_test::ReadRecords;

namespace {

// A clock the test moves by hand.
struct ManualClock {
    // Atomic, so the SDK may read it from any thread while the test moves it.
    std::atomic<std::int64_t> milliseconds{1'700'000'000'000};
    SdkClock Clock() {
        // Both readings come from the same counter, one in milliseconds and one in seconds, so
        // they cannot drift apart. The lambdas capture this, so the clock must outlive the SDK
        // that uses it.
        return SdkClock{[this] { return milliseconds.load(); }, [this] { return milliseconds.load() / 1000.0; }};
    }
};

} // namespace

// Two threads share one instance, so lines that mix, get lost or are written twice would show up
// here.
TEST(AnalyticsSdk, ThousandEventsFromTwoThreadsGiveThousandWellFormedLines) {
    DataDir dir;
    {
        AnalyticsSdk analytics(dir.Path());
        const auto send = [&](int thread) {
            // The note holds a quote and line breaks. Written without escaping, it would break the
            // JSON and split one record over several lines, giving more than 1000.
            for (int i = 0; i < 500; ++i)
                analytics.Track("lumo_load", {{"thread", std::int64_t{thread}},
                                              {"index", std::int64_t{i}},
                                              {"note", std::string("quote \" newline \n end")}});
        };
        std::thread first(send, 0);
        std::thread second(send, 1);
        first.join();
        second.join();
    }
    const auto lines = ReadLines(dir.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1000u);
    std::set<std::pair<int, int>> seen;
    for (const auto& line : lines) {
        // Parsing with exceptions off gives a discarded value for bad input, so the assertion
        // fails and prints the line where a throw would hide it.
        const auto record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(record.is_object()) << line;
        EXPECT_TRUE(record["time"].is_number_integer());
        EXPECT_EQ(record["kind"], "track");
        EXPECT_EQ(record["name"], "lumo_load");
        EXPECT_EQ(record["properties"]["note"], "quote \" newline \n end");
        seen.emplace(record["properties"]["thread"].get<int>(), record["properties"]["index"].get<int>());
    }
    // Two threads times 500 indices give 1000 different pairs; a duplicate would make the set
    // smaller.
    EXPECT_EQ(seen.size(), 1000u) << "every event appears exactly once";
}

TEST(AnalyticsSdk, RecordsTypedPropertiesAndUserPropertyModes) {
    DataDir dir;
    ManualClock clock;
    engine::LogCapture log;
    {
        AnalyticsSdk analytics(dir.Path(), {clock.Clock()});
        analytics.Track("lumo_rwdready", {{"rwdimp_mode", std::string("dressplay")},
                                          {"rwdimp_state", std::int64_t{1}},
                                          {"ratio", 0.25},
                                          {"first", true},
                                          {"ids", PropertyList{std::int64_t{3}, std::int64_t{7}}}});
        analytics.UserSet({{"level", std::int64_t{4}}});
        analytics.UserSetOnce({{"registdate", std::string("2026-12-27 13:00:00")}});
        // The text value is left out while the two numbers are kept. The property "time" lies
        // inside properties and does not touch the record's own time.
        analytics.UserAdd({{"gold", std::int64_t{5}}, {"name", std::string("not a number")}, {"time", 1.5}});
        // Nothing is left to add once the text is dropped, so this call writes no record.
        analytics.UserAdd({{"name", std::string("again")}});
        analytics.Track("");
    }
    const auto records = ReadRecords(dir.Path() / "analytics.jsonl");
    // Six calls give four records: the second UserAdd and the unnamed Track write none.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["time"], 1'700'000'000'000);
    EXPECT_EQ(records[0]["properties"], nlohmann::json::parse(R"({"rwdimp_mode": "dressplay", "rwdimp_state": 1,
        "ratio": 0.25, "first": true, "ids": [3, 7]})"));
    EXPECT_EQ(records[1]["kind"], "user_set");
    EXPECT_EQ(records[1]["properties"]["level"], 4);
    EXPECT_EQ(records[2]["kind"], "user_set_once");
    EXPECT_EQ(records[2]["properties"]["registdate"], "2026-12-27 13:00:00");
    EXPECT_EQ(records[3]["kind"], "user_add");
    EXPECT_EQ(records[3]["properties"], nlohmann::json::parse(R"({"gold": 5, "time": 1.5})"));
    // Both UserAdd calls passed text for "name", yet the message is logged once, so it is not
    // repeated for the same property.
    EXPECT_EQ(log.Count("can only be added to with a number"), 1);
    EXPECT_EQ(log.Count("without a name"), 1);
}

TEST(AnalyticsSdk, TimedEventCarriesItsDurationOnceOnTheNextTrackOfThatName) {
    DataDir dir;
    ManualClock clock;
    {
        AnalyticsSdk analytics(dir.Path(), {clock.Clock()});
        analytics.TimeEvent("lumo_capsuleexit");
        // The clock moves 2500 ms here and 500 ms later, so the matching Track is 3000 ms after
        // TimeEvent and must carry 3.0 seconds. The two events in between have other names and
        // neither take nor stop the timer.
        clock.milliseconds += 2500;
        analytics.Track("lumo_other");
        analytics.Track("lumo_CapsuleExit");  // another name: names are exact
        clock.milliseconds += 500;
        analytics.Track("lumo_capsuleexit", {{"count", std::int64_t{2}}});
        analytics.Track("lumo_capsuleexit");
    }
    const auto records = ReadRecords(dir.Path() / "analytics.jsonl");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]["kind"], "time_event");
    EXPECT_FALSE(records[1]["properties"].contains("#duration"));
    EXPECT_FALSE(records[2]["properties"].contains("#duration"));
    EXPECT_DOUBLE_EQ(records[3]["properties"]["#duration"].get<double>(), 3.0);
    EXPECT_EQ(records[3]["properties"]["count"], 2);
    EXPECT_FALSE(records[4]["properties"].contains("#duration")) << "the timer ends with its event";
}

TEST(AnalyticsSdk, DistinctIdIsMadeOnceAndSurvivesARestart) {
    DataDir dir;
    std::string id;
    {
        // The first instance finds no id file, so it makes an id and counts as the first run. The
        // second reads the file back.
        AnalyticsSdk analytics(dir.Path());
        id = analytics.DistinctId();
        EXPECT_TRUE(analytics.IsFirstRun());
        analytics.EnableAutoTrack();
    }
    // A UUID in text form: 32 hexadecimal digits and 4 hyphens.
    ASSERT_EQ(id.size(), 36u);
    {
        AnalyticsSdk analytics(dir.Path());
        EXPECT_EQ(analytics.DistinctId(), id);
        EXPECT_FALSE(analytics.IsFirstRun());
        analytics.EnableAutoTrack();
    }
    std::vector<std::string> events;
    for (const auto& record : ReadRecords(dir.Path() / "analytics.jsonl"))
        if (record["kind"] == "track") events.push_back(record["name"]);
    // The install event belongs to the first run only. Each app_end comes from the destructor, so
    // both scopes must have closed before the file is read.
    EXPECT_EQ(events, (std::vector<std::string>{"app_install", "app_start", "app_end", "app_start", "app_end"}));
    // No temporary file is left beside the id.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(AnalyticsSdk, DamagedDistinctIdFileIsKeptAsideAndReplaced) {
    // Stray bytes, an id cut short, an empty file, an id of another form: none is a well-formed id.
    for (const char* damaged : {"\x01\x02garbage id with spaces", "0f1e2d3c-4b5a-6978", "", "ABCDEF",
                                "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0-extra"}) {
        DataDir dir;
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the SDK looks for them.
        std::ofstream(dir.Path() / "analytics_distinct_id") << damaged;
        engine::LogCapture log;
        AnalyticsSdk analytics(dir.Path());
        EXPECT_EQ(analytics.DistinctId().size(), 36u);
        EXPECT_TRUE(log.Contains("is damaged")) << damaged;
        std::ifstream kept(dir.Path() / "analytics_distinct_id.damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
        // A second instance on the same folder must read the replacement id from disk, which shows
        // that it was saved and is well formed.
        AnalyticsSdk again(dir.Path());
        EXPECT_EQ(again.DistinctId(), analytics.DistinctId());
    }
}

TEST(AnalyticsSdk, AnIdFileThatCannotBeReadIsLeftAndTheRunUsesItsOwnId) {
    DataDir dir;
    // A folder in place of the id file exists but cannot be read as one. The SDK must neither move
    // it aside as damaged nor treat the run as the first, since an unreadable id does not mean a
    // new install.
    std::filesystem::create_directory(dir.Path() / "analytics_distinct_id");
    engine::LogCapture log;
    AnalyticsSdk analytics(dir.Path());
    EXPECT_EQ(analytics.DistinctId().size(), 36u);
    EXPECT_FALSE(analytics.IsFirstRun());
    EXPECT_TRUE(log.Contains("it is a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "analytics_distinct_id"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics_distinct_id.damaged"));
}

TEST(AnalyticsSdk, UnwritableFolderIsReportedAndTheGameGoesOn) {
    DataDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    engine::LogCapture log;
    // The parent of this path is an ordinary file, so the folder cannot be created. The
    // constructor and Track must still return normally, with an id for this run.
    AnalyticsSdk analytics(dir.Path() / "file" / "below");
    analytics.Track("lumo_x");
    EXPECT_TRUE(log.Contains("cannot open"));
    EXPECT_FALSE(analytics.DistinctId().empty());
}

// Events sent before collection is switched on are dropped, not held back for later. Switching it
// on twice writes one record, so four calls leave two lines.
TEST(CollectionSdk, RecordsCollectionOnOnceAndDropsEventsBeforeIt) {
    DataDir dir;
    {
        CollectionSdk collection(dir.Path());
        collection.Track("before");
        collection.EnableCollection();
        collection.EnableCollection();
        collection.Track("after", {{"n", std::int64_t{1}}});
        EXPECT_TRUE(collection.IsCollecting());
    }
    const auto records = ReadRecords(dir.Path() / "collection.jsonl");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["kind"], "collection_on");
    EXPECT_EQ(records[1]["name"], "after");
}
