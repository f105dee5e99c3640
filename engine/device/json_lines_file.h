#pragma once
// An append-only file of JSON lines (one object per line), flushed after every line. Safe to call
// from several threads. The folder is made when missing; a write failure is logged once.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace engine {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Appends the value as one line. False when the file cannot be written.
    bool Append(const nlohmann::json& value);
    const std::filesystem::path& Path() const { return m_path; }

    // Every well-formed line of a file, in order (tests and tools); malformed lines are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
};

} // namespace engine
