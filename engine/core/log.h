#pragma once
// Leveled log. Messages go to stderr unless a capture is installed (tests check expected errors).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Messages below this level are dropped. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Logs a message only the first time this key is seen in the run ("logged once" misuse).
    static void Once(LogLevel level, std::string_view key, std::string_view message);
};

// Captures every message while alive; for tests that check what was logged.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    // Number of entries whose message contains the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    Log::Sink m_previous;
};

} // namespace engine
