/*
 * Appends JSON values to a file one line at a time and reads such files back. The file is opened
 * by the first Append and then stays open until destruction, so an object that never appends
 * creates no file. A failed open leaves m_file null, and the next Append tries again.
 */
#include "engine/device/json_lines_file.h"

#include "engine/core/log.h"

#include <fstream>
#include <system_error>

namespace engine {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : m_path(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (m_file) std::fclose(m_file);
}

bool JsonLinesFile::Append(const nlohmann::json& value) {
    // Invalid UTF-8 in a text is replaced rather than failing the whole record.
    const std::string line = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The text is built before locking; the lock covers the lazy open and keeps lines from
    // different threads whole.
    std::lock_guard lock(m_mutex);
    if (!m_file) {
        std::error_code ec;
        if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
        // "a" keeps earlier records, and "e" closes the descriptor in child programs started
        // later.
        m_file = std::fopen(m_path.c_str(), "ae");
        if (!m_file) {
            Log::Once(LogLevel::Error, "jsonl-open-" + m_path.string(), "cannot open record file " + m_path.string());
            return false;
        }
    }
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fflush(m_file) != 0) {
        Log::Once(LogLevel::Error, "jsonl-write-" + m_path.string(), "cannot write record file " + m_path.string());
        return false;
    }
    return true;
}

std::vector<nlohmann::json> JsonLinesFile::ReadAll(const std::filesystem::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a bad line gives a discarded value instead of throwing.
        auto value = nlohmann::json::parse(line, nullptr, false);
        if (!value.is_discarded()) out.push_back(std::move(value));
    }
    return out;
}

} // namespace engine
