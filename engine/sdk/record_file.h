#pragma once
// An append-only file of JSON lines, one record per line: {"time", "seq", "kind", "name", "properties"}
// ("seq": see engine/core/record_sequence.h).
// Safe to call from any thread. Each record reaches the file with a single write, so lines from
// several threads never interleave and a crash loses at most the record being written.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/sdk/sdk_types.h"

namespace engine::sdk {

class RecordFile {
public:
    // Opens (creating it and its folder when missing) the file for appending. A file that cannot
    // be opened is reported once; the records are then dropped and the game goes on.
    RecordFile(std::filesystem::path path, SdkClock clock);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Appends one record stamped with the clock's current time.
    void Append(std::string_view kind, std::string_view name, const Properties& properties = {});
    // Appends a line of already formed JSON (no line breaks in it).
    void AppendLine(std::string line);

    const std::filesystem::path& Path() const { return m_path; }
    const SdkClock& Clock() const { return m_clock; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    std::filesystem::path m_path;
    SdkClock m_clock;
    std::mutex m_mutex;
    int m_fd = -1;
    bool m_writeFailed = false;
};

} // namespace engine::sdk
