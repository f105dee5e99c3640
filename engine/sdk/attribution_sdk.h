#pragma once
// Stand-in for the install-attribution SDK: initialisation, start, conversion data and in-app
// events. The conversion data comes from the config (an organic install by default) and reaches the listener a short time after Start, from the SDK's worker thread.
// Every call is appended to "attribution.jsonl" in the data folder (RecordFile form).
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/sdk/record_file.h"
#include "engine/sdk/worker_queue.h"

namespace engine::sdk {

struct AttributionConfig {
    // The conversion data the SDK delivers (the "attribution.conversionData" settings): an organic
    // install unless it names another status and a media source. "is_first_launch" is added when
    // missing: true on the first start in the data folder.
    std::map<std::string, std::string> conversionData{{"af_status", "Organic"}};
    // Non-empty: the conversion data request fails with this error text.
    std::string conversionError;
    // Time from Start to the delivery of the conversion data.
    std::chrono::milliseconds conversionDelay{300};
    SdkClock clock;
};

// Called on the SDK's worker thread. Either member may be empty.
struct AttributionListener {
    // The conversion data as the SDK's JSON text; see AttributionSdk::ConversionDataToMap.
    std::function<void(const std::string& conversionData)> onConversionData;
    std::function<void(const std::string& error)> onConversionDataFail;
};

class AttributionSdk {
public:
    static constexpr const char* kRecordFileName = "attribution.jsonl";
    static constexpr const char* kInstallMarkerFileName = "attribution_installed";

    AttributionSdk(const std::filesystem::path& dataDir, AttributionConfig config = {});
    // Stops the worker: no listener runs after this returns.
    ~AttributionSdk();
    AttributionSdk(const AttributionSdk&) = delete;
    AttributionSdk& operator=(const AttributionSdk&) = delete;

    void SetDebug(bool debug);
    void SetHost(std::string_view prefix, std::string_view hostName);
    // The developer key is a secret: it is checked for presence, never written to a record.
    void Init(std::string_view devKey, std::string_view appId, AttributionListener listener);
    // Starts the SDK and schedules one delivery of the conversion data (each Start delivers once).
    void Start();
    // Stops every report: the listener is dropped, pending deliveries are cleared and one still
    // running is waited for. Call before what the listener reports into goes away.
    void StopReports();
    // Records an in-app event with its values.
    void LogEvent(std::string_view name, const std::map<std::string, std::string>& values);

    // Turns conversion data text into a dictionary of texts (numbers and bools in JSON form).
    // Text that is not a JSON object gives an empty dictionary (and a warning).
    static std::map<std::string, std::string> ConversionDataToMap(std::string_view conversionData);

    std::thread::id WorkerThreadId() const { return m_worker.ThreadId(); }

private:
    std::string MakeConversionData(bool firstLaunch) const;
    void Deliver(bool firstLaunch);

    AttributionConfig m_config;
    std::filesystem::path m_dataDir;
    RecordFile m_records;
    std::mutex m_mutex;
    AttributionListener m_listener;
    bool m_initialised = false;
    // Last member: destroyed first, so no task outlives the state it uses.
    WorkerQueue m_worker;
};

} // namespace engine::sdk
