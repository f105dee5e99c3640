#pragma once
// Records every call into the local stand-ins of native classes (the app's class, the partner
// SDK's class, the media scanner, the permission check) as one JSON line each in "native.jsonl":
// {"time": ms, "seq": n, "class": ..., "method": ..., "args": [...], "result": ...}. Recent calls are also kept
// in memory for tests and the debug panel. "seq" orders the
// records among those of the SDK stand-ins (engine/core/record_sequence.h).
#include "engine/device/json_lines_file.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct NativeCall {
    std::string className;
    std::string method;
    nlohmann::json args = nlohmann::json::array();
    nlohmann::json result; // null for calls without a result
};

class NativeCallRecorder {
public:
    using TimeSource = std::function<std::int64_t()>; // UTC milliseconds

    static constexpr const char* FileName = "native.jsonl";
    static constexpr std::size_t KeptInMemory = 1000;

    // file empty: calls are kept in memory only. time empty: records carry time 0.
    NativeCallRecorder(std::filesystem::path file, TimeSource time);

    // Thread-safe (the ad SDK's callbacks may call from a worker).
    void Record(NativeCall call);
    // The most recent calls (up to KeptInMemory), oldest first.
    std::vector<NativeCall> Calls() const;
    std::vector<NativeCall> Calls(const std::string& method) const;

private:
    std::unique_ptr<JsonLinesFile> m_file;
    TimeSource m_time;
    mutable std::mutex m_mutex;
    std::deque<NativeCall> m_calls;
};

} // namespace engine
