#pragma once
// Sharing a picture with a title and a link: the picture is copied into "outbox/" in the data folder
// and the share is recorded as one JSON line in "share.jsonl" (the desktop has no share sheet).
#include "engine/device/json_lines_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the share sheet is handed: a file with a body text, and optionally a link, a subject, the
// file's type and the chooser's title.
struct ShareRequest {
    std::filesystem::path file;
    std::string body;
    std::optional<std::string> link;
    std::string subject;
    std::string type;
    std::string chooserTitle;
};

struct ShareResult {
    bool ok = false;
    std::filesystem::path copy; // the file in the outbox
    std::string error;          // names the path when ok is false
    explicit operator bool() const { return ok; }
};

class ShareOutbox {
public:
    static constexpr const char* FolderName = "outbox";
    static constexpr const char* FileName = "share.jsonl";

    using TimeSource = std::function<std::int64_t()>; // UTC milliseconds for the record

    explicit ShareOutbox(std::filesystem::path dataFolder, TimeSource time = {});

    // Copies the picture (atomically, under a name not yet used in the outbox) and records the share.
    // A missing or unreadable picture is an error; nothing is recorded then.
    ShareResult SharePicture(const std::filesystem::path& picture, const std::string& title, const std::string& link);
    // The same for a share sheet request: records body, subject, type, chooser and the link (null
    // when there is none).
    ShareResult Share(const ShareRequest& request);

    std::filesystem::path Folder() const { return m_dataFolder / FolderName; }

private:
    // Copies the picture into the outbox; the copy's path, or nothing (result.error set).
    std::optional<std::filesystem::path> CopyIn(const std::filesystem::path& picture, ShareResult& result);

    std::filesystem::path m_dataFolder;
    JsonLinesFile m_record;
    TimeSource m_time;
};

} // namespace engine
