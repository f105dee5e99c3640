/*
 * Keeps native calls in two places: a JSON lines file when a path was given, and a bounded list in
 * memory that Calls copies out.
 */
#include "engine/device/native_call_recorder.h"

#include "engine/core/record_sequence.h"

namespace engine {

NativeCallRecorder::NativeCallRecorder(std::filesystem::path file, TimeSource time) : m_time(std::move(time)) {
    if (!file.empty()) m_file = std::make_unique<JsonLinesFile>(std::move(file));
}

void NativeCallRecorder::Record(NativeCall call) {
    if (m_file) {
        // Without a time source the stamp is 0.
        nlohmann::json line = {{"time", m_time ? m_time() : 0},
                               {"seq", NextRecordSequence()},
                               {"class", call.className},
                               {"method", call.method},
                               {"args", call.args}};
        // A null result marks a call that returns nothing, and its line has no "result" key.
        if (!call.result.is_null()) line["result"] = call.result;
        m_file->Append(line);
    }
    // Guards the list only, as JsonLinesFile has its own lock. The call is moved in here, so the
    // file line must be built first.
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
    // Drops the oldest call past the limit; the file keeps it.
    if (m_calls.size() > KeptInMemory) m_calls.pop_front();
}

std::vector<NativeCall> NativeCallRecorder::Calls() const {
    std::lock_guard lock(m_mutex);
    return {m_calls.begin(), m_calls.end()};
}

std::vector<NativeCall> NativeCallRecorder::Calls(const std::string& method) const {
    std::lock_guard lock(m_mutex);
    std::vector<NativeCall> out;
    for (const auto& call : m_calls)
        if (call.method == method) out.push_back(call);
    return out;
}

} // namespace engine
