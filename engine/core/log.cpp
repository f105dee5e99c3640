/*
 * Sends messages to the installed sink or, without one, to stderr. The sink, minimum level and
 * seen keys share one state guarded by one mutex, which is not recursive.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    std::set<std::string, std::less<>> onceKeys;
};

LogState& State() {
    // Built on first use, so logging also works during static initialization.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        // Runs with the mutex held, so a sink must not log itself. The minimum level is not
        // applied here: a sink receives Debug messages too.
        state.sink(level, message);
        return;
    }
    if (level < state.minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

Log::Sink Log::SetSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto previous = std::move(state.sink);
    state.sink = std::move(sink);
    return previous;
}

void Log::Once(LogLevel level, std::string_view key, std::string_view message) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // The key is used up even if Write then drops the message for its level.
        if (!state.onceKeys.emplace(key).second) return;
    }
    // Write takes the same mutex, so the block above must release it first.
    Write(level, message);
}

LogCapture::LogCapture() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        m_entries.push_back({level, std::string(message)});
    });
}

// Nested captures must end in reverse order, or an outer one's sink is put back after its object
// is gone.
LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& entry : m_entries)
        if (entry.message.find(text) != std::string::npos) ++count;
    return count;
}

} // namespace engine
