/*
 * Appends JSON lines to a file held open for the object's lifetime. Append forms the whole line
 * outside the lock and passes it to AppendLine, which adds the line break and writes under
 * m_mutex. A failed open leaves m_fd at -1, and AppendLine then drops what it is given.
 */
#include "engine/sdk/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/record_sequence.h"
#include "engine/sdk/json_text.h"

namespace engine::sdk {

RecordFile::RecordFile(std::filesystem::path path, SdkClock clock)
    : m_path(std::move(path)), m_clock(std::move(clock)) {
    std::error_code error;
    // The error is not looked at here: without the folder the open below fails and is logged.
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), error);
    // O_APPEND keeps the records of earlier runs and puts each write at the end of the file.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0)
        Log::Error("sdk records: cannot open " + m_path.string() + ": " + std::strerror(errno));
}

RecordFile::~RecordFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void RecordFile::Append(std::string_view kind, std::string_view name, const Properties& properties) {
    std::string line;
    line.reserve(96 + properties.size() * 32);
    line.append("{\"time\":");
    AppendJsonNumber(line, m_clock.NowUnixMilliseconds());
    line.append(",\"seq\":");
    // Taken before the file lock, so lines from several threads can land in another order than
    // their numbers.
    AppendJsonNumber(line, NextRecordSequence());
    line.append(",\"kind\":");
    AppendJsonString(line, kind);
    line.append(",\"name\":");
    AppendJsonString(line, name);
    line.append(",\"properties\":");
    AppendJsonObject(line, properties);
    line.push_back('}');
    AppendLine(std::move(line));
}

void RecordFile::AppendLine(std::string line) {
    line.push_back('\n');
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) return;
    const char* data = line.data();
    std::size_t left = line.size();
    // A write may take only part of the line, so the lock is held until the rest follows: of 100
    // bytes with 60 taken, the next write sends the last 40.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (!m_writeFailed)
                Log::Error("sdk records: cannot write " + m_path.string() + ": " + std::strerror(errno));
            // Silences further log messages only; later records are still tried.
            m_writeFailed = true;
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace engine::sdk
