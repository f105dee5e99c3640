/*
 * Turns analytics calls into record lines through m_records. The constructor settles the distinct
 * id and whether this is a first run, which later decides if EnableAutoTrack records an install.
 * TimeEvent stores a start time under the event name, and the next Track of that name takes it out
 * and adds the duration. m_mutex is released before a record is appended, since RecordFile does
 * its own locking.
 */
#include "engine/sdk/analytics_sdk.h"

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine::sdk {
namespace {

// The form MakeRandomId makes: 32 lower-case hexadecimal digits in the 8-4-4-4-12 form. Anything
// else (a file cut short, stray bytes) is a damaged id.
bool IsWellFormedDistinctId(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // Upper-case digits fail too, as MakeRandomId writes lower case only.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

} // namespace

std::string MakeRandomId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // i counts digits, not characters: the dash before digit 12 lands at index 13 because one
        // dash is already in. The four dashes thus fall at 8, 13, 18 and 23, where
        // IsWellFormedDistinctId looks for them.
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
    // The members are still alive in the destructor body, so m_records can write this last line.
    if (m_autoTrack) m_records.Append("track", "app_end");
}

void AnalyticsSdk::LoadOrCreateDistinctId(const std::filesystem::path& dataDir) {
    const auto path = dataDir / kDistinctIdFileName;
    ReadResult read = ReadFile(path, 4096);
    if (read.status == ReadStatus::Unreadable) {
        // Not read is not damaged: the file stays for the next start, and this run uses an id of its own.
        m_distinctId = MakeRandomId();
        Log::Error("analytics: " + read.error + "; the file is left as it is and this run uses a new id");
        return;
    }
    // A missing file goes straight to making an id; any other result is accepted here or treated
    // as damaged.
    if (read.status != ReadStatus::Missing) {
        std::string_view id = read.bytes;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.remove_suffix(1);
        if (read && IsWellFormedDistinctId(id)) {
            m_distinctId = id;
            return;
        }
        // Keep the damaged file for inspection instead of overwriting it.
        const auto kept = dataDir / (std::string(kDistinctIdFileName) + ".damaged");
        std::error_code error;
        std::filesystem::rename(path, kept, error);
        Log::Error("analytics: distinct id file " + path.string() + " is damaged; kept as " + kept.string() +
                   ", a new id is made");
    }
    m_distinctId = MakeRandomId();
    // Set for a missing and for a damaged file but not for an unreadable one, so EnableAutoTrack
    // records no install when the stored id could not be read.
    m_firstRun = true;
    if (FileResult written = AtomicWriteFile(path, m_distinctId + "\n"); !written)
        Log::Error("analytics: cannot store the distinct id: " + written.error);
}

void AnalyticsSdk::Track(std::string_view name, const Properties& properties) {
    if (name.empty()) {
        Log::Once(LogLevel::Warning, "analytics-empty-event", "analytics: an event without a name is dropped");
        return;
    }
    // Stays negative when no timer was started for this name.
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
    // Added last: AppendJsonObject keeps the last of two equal names, so the measured time
    // replaces a "#duration" given by the caller. A timer started at 10.0 and tracked at 12.5 adds
    // 2.5.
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
    // Numbers still go through beside a rejected value; a call left with none writes no record.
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
        // Checked and set under one lock, so of several callers just one records the start events.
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
