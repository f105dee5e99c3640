#include "engine/sdk/analytics_sdk.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"

namespace engine::sdk {
namespace {

bool IsValidDistinctId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// Writes the whole file under a temporary name in the same folder, then renames it over the
// target, so a crash never leaves a half-written id behind.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::string tempName = path.filename().string();
    tempName.insert(tempName.begin(), '.');
    tempName.append(".tmp");
    const auto temp = path.parent_path() / tempName;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) std::filesystem::remove(temp, error);
    return !error;
}

} // namespace

std::string MakeRandomId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        id.push_back(kHex[device() & 0xF]);
    }
    return id;
}

AnalyticsSdk::AnalyticsSdk(const std::filesystem::path& dataDir, AnalyticsConfig config)
    : m_records(dataDir / kRecordFileName, std::move(config.clock)) {
    LoadOrCreateDistinctId(dataDir);
}

AnalyticsSdk::~AnalyticsSdk() {
    if (m_autoTrack) m_records.Append("track", "app_end");
}

void AnalyticsSdk::LoadOrCreateDistinctId(const std::filesystem::path& dataDir) {
    const auto path = dataDir / kDistinctIdFileName;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string id = text.str();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (IsValidDistinctId(id)) {
            m_distinctId = std::move(id);
            return;
        }
        // Keep the damaged file for inspection instead of overwriting it.
        const auto kept = dataDir / (std::string(kDistinctIdFileName) + ".damaged");
        std::filesystem::rename(path, kept, error);
        Log::Error("analytics: distinct id file " + path.string() + " is damaged; kept as " + kept.string() +
                   ", a new id is made");
    }
    m_distinctId = MakeRandomId();
    m_firstRun = true;
    if (!WriteFileAtomically(path, m_distinctId + "\n"))
        Log::Error("analytics: cannot store the distinct id in " + path.string());
}

void AnalyticsSdk::Track(std::string_view name, const Properties& properties) {
    if (name.empty()) {
        Log::Once(LogLevel::Warning, "analytics-empty-event", "analytics: an event without a name is dropped");
        return;
    }
    double startedAt = -1;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_timers.find(name); it != m_timers.end()) {
            startedAt = it->second;
            m_timers.erase(it);
        }
    }
    if (startedAt < 0) {
        m_records.Append("track", name, properties);
        return;
    }
    const double seconds = std::max(0.0, m_records.Clock().NowElapsedSeconds() - startedAt);
    Properties timed = properties;
    timed.emplace_back(kDurationProperty, seconds);
    m_records.Append("track", name, timed);
}

void AnalyticsSdk::TimeEvent(std::string_view name) {
    const double now = m_records.Clock().NowElapsedSeconds();
    {
        std::lock_guard lock(m_mutex);
        m_timers.insert_or_assign(std::string(name), now);
    }
    m_records.Append("time_event", name);
}

void AnalyticsSdk::UserSet(const Properties& properties) { m_records.Append("user_set", "", properties); }

void AnalyticsSdk::UserSetOnce(const Properties& properties) { m_records.Append("user_set_once", "", properties); }

void AnalyticsSdk::UserAdd(const Properties& properties) {
    Properties numeric;
    for (const auto& [key, value] : properties) {
        if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)) {
            numeric.emplace_back(key, value);
        } else {
            Log::Once(LogLevel::Warning, "analytics-add-" + key,
                      "analytics: user property \"" + key + "\" can only be added to with a number");
        }
    }
    if (!numeric.empty()) m_records.Append("user_add", "", numeric);
}

void AnalyticsSdk::EnableAutoTrack() {
    {
        std::lock_guard lock(m_mutex);
        if (m_autoTrack) return;
        m_autoTrack = true;
    }
    m_records.Append("auto_track", "",
                     {{"events", PropertyList{std::string("app_install"), std::string("app_start"),
                                              std::string("app_end"), std::string("app_crash")}}});
    if (m_firstRun) m_records.Append("track", "app_install");
    m_records.Append("track", "app_start");
}

} // namespace engine::sdk
