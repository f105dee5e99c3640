#pragma once
// Stand-in for the event-analytics SDK: named events with typed properties, timed events, user
// properties (set, set-once, add), automatic events and a distinct id kept in the data folder.
// Every call is appended as one JSON line to "analytics.jsonl" in the data folder:
//   {"time": unix ms, "kind": "track" | "user_set" | ..., "name": ..., "properties": {...}}
// All methods are safe to call from any thread, as with the real SDK.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/sdk/record_file.h"
#include "engine/sdk/sdk_types.h"

namespace engine::sdk {

struct AnalyticsConfig {
    SdkClock clock;
};

class AnalyticsSdk {
public:
    static constexpr const char* kRecordFileName = "analytics.jsonl";
    static constexpr const char* kDistinctIdFileName = "analytics_distinct_id";
    // The property a tracked event carries when a timer was started for its name: seconds (double).
    static constexpr const char* kDurationProperty = "#duration";

    // Reads the distinct id from the data folder, or makes one and stores it on the first run.
    AnalyticsSdk(const std::filesystem::path& dataDir, AnalyticsConfig config = {});
    // Records "app_end" when automatic events are on.
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // Records an event. When TimeEvent ran for this exact name, the event carries the seconds
    // since then as "#duration" and the timer ends. An empty name is refused (logged once).
    void Track(std::string_view name, const Properties& properties = {});
    // Starts (or restarts) the duration timer of an event name.
    void TimeEvent(std::string_view name);

    // User properties: set, set only where no value exists yet, add a number to the value.
    void UserSet(const Properties& properties);
    void UserSetOnce(const Properties& properties);
    // Only int and double values can be added; others are left out (logged once).
    void UserAdd(const Properties& properties);

    // Switches on the automatic events: "app_install" (recorded now, on the run that made the
    // distinct id), "app_start" (now) and "app_end" (when the SDK is destroyed).
    void EnableAutoTrack();

    // The id of this install, stable across runs of the same data folder.
    const std::string& DistinctId() const { return m_distinctId; }
    // True when this run made the distinct id (no earlier run used the data folder).
    bool IsFirstRun() const { return m_firstRun; }
    const std::filesystem::path& RecordPath() const { return m_records.Path(); }

private:
    void LoadOrCreateDistinctId(const std::filesystem::path& dataDir);

    RecordFile m_records;
    std::string m_distinctId;
    bool m_firstRun = false;
    std::mutex m_mutex;
    std::map<std::string, double, std::less<>> m_timers;
    bool m_autoTrack = false;
};

// Makes a random id of 32 lower-case hexadecimal digits in the 8-4-4-4-12 form.
std::string MakeRandomId();

} // namespace engine::sdk
