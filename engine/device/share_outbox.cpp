/*
 * Both share calls take one path: CopyIn reads the picture, makes the outbox folder and writes a
 * copy under a free name, and then one line is appended to the record. A failure at a step of
 * CopyIn is logged, put into the result and ends the call before the append. This order means that
 * a recorded share names a copy that was written.
 */
#include "engine/device/share_outbox.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#include <system_error>

namespace engine {
namespace {

// The picture's own name, or the first "stem-N.ext" free in the folder.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::filesystem::path& picture) {
    std::string stem = picture.stem().string();
    // A name like ".png" is all stem and has no extension, so it becomes "picture.png" and the
    // copy is not a hidden file. An empty name becomes "picture".
    if (stem.empty() || stem.front() == '.') stem = "picture" + stem;
    const std::string extension = picture.extension().string();
    std::error_code ec;
    std::filesystem::path candidate = folder / (stem + extension);
    // Numbers go on the original stem: "photo.png", "photo-1.png", "photo-2.png". If the test
    // itself fails, exists returns false and the loop ends with that candidate.
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + extension);
    return candidate;
}

} // namespace

// m_record is built from m_dataFolder, so that field must stay declared before it.
ShareOutbox::ShareOutbox(std::filesystem::path dataFolder, TimeSource time)
    : m_dataFolder(std::move(dataFolder)), m_record(m_dataFolder / FileName), m_time(std::move(time)) {}

std::optional<std::filesystem::path> ShareOutbox::CopyIn(const std::filesystem::path& picture, ShareResult& result) {
    std::string error;
    auto bytes = ReadWholeFile(picture, &error);
    if (!bytes) {
        result.error = "share: cannot read " + picture.string() + (error.empty() ? "" : ": " + error);
        Log::Error(result.error);
        return std::nullopt;
    }
    std::error_code ec;
    // A folder that is already there is no error, so this can run on each share.
    std::filesystem::create_directories(Folder(), ec);
    if (ec) {
        result.error = "share: cannot make " + Folder().string() + ": " + ec.message();
        Log::Error(result.error);
        return std::nullopt;
    }
    // Only the file name counts: pictures of the same name from different folders get different
    // numbers.
    const std::filesystem::path copy = FreeName(Folder(), picture.filename());
    if (FileResult written = AtomicWriteFile(copy, *bytes); !written) {
        result.error = "share: " + written.error;
        Log::Error(result.error);
        return std::nullopt;
    }
    // Set only once the copy is written; the callers return this same result, so ok and copy reach
    // them together.
    result.ok = true;
    result.copy = copy;
    return copy;
}

ShareResult ShareOutbox::SharePicture(const std::filesystem::path& picture, const std::string& title,
                                      const std::string& link) {
    ShareResult result;
    const std::optional<std::filesystem::path> copy = CopyIn(picture, result);
    if (!copy) return result;
    // The path is recorded relative to the data folder, as "outbox/photo.png", and so stays right
    // when that folder moves. Without a time source the time is 0.
    m_record.Append({{"time", m_time ? m_time() : 0},
                     {"file", (std::filesystem::path(FolderName) / copy->filename()).string()},
                     {"source", picture.string()},
                     {"title", title},
                     {"link", link}});
    return result;
}

ShareResult ShareOutbox::Share(const ShareRequest& request) {
    ShareResult result;
    const std::optional<std::filesystem::path> copy = CopyIn(request.file, result);
    if (!copy) return result;
    // Each key is written even when its value is empty. Both branches for the link are JSON values
    // because the conditional needs one common type.
    m_record.Append({{"time", m_time ? m_time() : 0},
                     {"file", (std::filesystem::path(FolderName) / copy->filename()).string()},
                     {"source", request.file.string()},
                     {"body", request.body},
                     {"link", request.link ? nlohmann::json(*request.link) : nlohmann::json()},
                     {"subject", request.subject},
                     {"type", request.type},
                     {"chooser", request.chooserTitle}});
    return result;
}

} // namespace engine
