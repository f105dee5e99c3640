/*
 * Records attribution calls and hands conversion data to a listener from a worker thread. Init
 * stores the listener, Start posts a delayed Deliver, and Deliver passes on either the built data
 * or the configured error. Init has to come before Start, or nothing is posted.
 */
#include "engine/sdk/attribution_sdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/sdk/json_text.h"

namespace engine::sdk {

// m_records takes the clock from m_config because config has been moved from by then; this relies
// on m_config being declared before m_records.
AttributionSdk::AttributionSdk(const std::filesystem::path& dataDir, AttributionConfig config)
    : m_config(std::move(config)), m_dataDir(dataDir), m_records(dataDir / kRecordFileName, m_config.clock) {}

AttributionSdk::~AttributionSdk() = default;

void AttributionSdk::SetDebug(bool debug) { m_records.Append("set_debug", "", {{"debug", debug}}); }

void AttributionSdk::SetHost(std::string_view prefix, std::string_view hostName) {
    m_records.Append("set_host", "", {{"prefix", std::string(prefix)}, {"host", std::string(hostName)}});
}

void AttributionSdk::Init(std::string_view devKey, std::string_view appId, AttributionListener listener) {
    {
        std::lock_guard lock(m_mutex);
        // A later Init also redirects a delivery already queued, as Deliver looks the listener up
        // when it runs.
        m_listener = std::move(listener);
        m_initialised = true;
    }
    if (devKey.empty()) Log::Warning("attribution: initialised without a developer key");
    m_records.Append("init", "",
                     {{"app_id", std::string(appId)},
                      {"dev_key_set", !devKey.empty()},
                      {"conversion_listener", static_cast<bool>(m_listener.onConversionData)}});
}

void AttributionSdk::Start() {
    bool initialised = false;
    {
        std::lock_guard lock(m_mutex);
        initialised = m_initialised;
    }
    m_records.Append("start", "", {{"initialised", initialised}});
    if (!initialised) {
        Log::Once(LogLevel::Warning, "attribution-start-uninitialised",
                  "attribution: Start before Init; no conversion data will be delivered");
        // Leaves before the marker is made, so the first Start after Init still counts as the
        // install.
        return;
    }
    // The first start of this data folder is the install.
    const auto marker = m_dataDir / kInstallMarkerFileName;
    std::error_code error;
    const bool firstLaunch = !std::filesystem::exists(marker, error);
    // Made before the delivery is posted, so a second Start in the same run finds it and is no
    // longer a first launch.
    if (firstLaunch) std::ofstream(marker) << "1\n";
    m_worker.Post([this, firstLaunch] { Deliver(firstLaunch); }, m_config.conversionDelay);
}

void AttributionSdk::LogEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    Properties properties;
    properties.reserve(values.size());
    for (const auto& [key, value] : values) properties.emplace_back(key, value);
    m_records.Append("in_app_event", name, properties);
}

std::string AttributionSdk::MakeConversionData(bool firstLaunch) const {
    Properties data;
    for (const auto& [key, value] : m_config.conversionData) data.emplace_back(key, value);
    // A configured value wins. The default settings give
    // {"af_status":"Organic","is_first_launch":true} on the first start.
    if (m_config.conversionData.count("is_first_launch") == 0) data.emplace_back("is_first_launch", firstLaunch);
    std::string text;
    AppendJsonObject(text, data);
    return text;
}

void AttributionSdk::StopReports() {
    {
        std::lock_guard lock(m_mutex);
        // Dropped before the queue is cleared: a delivery starting in between finds an empty
        // listener and only writes its record. The wait below runs with the lock released, because
        // Deliver takes m_mutex itself.
        m_listener = {};
    }
    m_worker.Clear();
    if (!m_worker.WaitIdle(std::chrono::seconds(5))) Log::Error("attribution: a listener is still running after 5 s");
}

void AttributionSdk::Deliver(bool firstLaunch) {
    AttributionListener listener;
    {
        std::lock_guard lock(m_mutex);
        // The callbacks run from this copy with the lock released, so a listener can call Init
        // without blocking on m_mutex.
        listener = m_listener;
    }
    if (!m_config.conversionError.empty()) {
        m_records.Append("conversion_failed", "", {{"error", m_config.conversionError}});
        if (listener.onConversionDataFail) listener.onConversionDataFail(m_config.conversionError);
        return;
    }
    const std::string data = MakeConversionData(firstLaunch);
    m_records.Append("conversion_data", "", {{"data", data}});
    if (listener.onConversionData) listener.onConversionData(data);
}

std::map<std::string, std::string> AttributionSdk::ConversionDataToMap(std::string_view conversionData) {
    std::map<std::string, std::string> result;
    // Malformed text gives a discarded value instead of an exception, and the is_object check
    // catches that too.
    const auto json = nlohmann::json::parse(conversionData, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        Log::Warning("attribution: conversion data is not a JSON object");
        return result;
    }
    // Strings are taken without their quotes, other values as JSON text: the boolean true becomes
    // the text true.
    for (const auto& [key, value] : json.items())
        result[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return result;
}

} // namespace engine::sdk
