/*
 * Wipes the player's saved data out of a data folder that may also hold foreign files. SetTargets
 * stores the folder and the two stores in file-wide state, and WipeAll works from that state: it
 * lists the folder, keeps the entries IsGameEntry accepts, deletes them one by one, then empties
 * the value store and the preferences. A failed step is logged and the later ones still run.
 */
#include "shell/data_repair.h"

#include <array>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"

namespace {

DataRepairTargets s_targets;

constexpr std::array<std::string_view, 6> kGameEntries = {
    "BodySave", "RoomSave", "StudioSave", "StudioSlide", "MakerSave0.data", "outbox",
};

} // namespace

void DataRepair::SetTargets(DataRepairTargets targets) { s_targets = std::move(targets); }
const DataRepairTargets& DataRepair::Targets() { return s_targets; }

bool DataRepair::IsGameEntry(const std::string& name) {
    for (std::string_view entry : kGameEntries)
        if (name == entry) return true;
    // The suffix is 6 characters long, so "a.jsonl" (7) matches while a file named just ".jsonl"
    // does not.
    return name.size() > 6 && name.ends_with(".jsonl");
}

std::vector<std::string> DataRepair::WipeAll() {
    std::vector<std::string> failed;
    if (s_targets.dataDir.empty()) {
        engine::Log::Error("data repair: no data folder registered; nothing was wiped");
        return failed;
    }
    std::error_code error;
    // Paths are collected first and deleted afterwards, so the folder does not change under the
    // iterator.
    std::vector<std::filesystem::path> doomed;
    for (std::filesystem::directory_iterator it(s_targets.dataDir, error), end; !error && it != end; it.increment(error))
        if (IsGameEntry(it->path().filename().string())) doomed.push_back(it->path());
    if (error) engine::Log::Error("data repair: cannot list " + s_targets.dataDir.string() + ": " + error.message());

    for (const std::filesystem::path& path : doomed) {
        // A fresh error code per entry keeps one failure from being reported against the next
        // entry.
        std::error_code removeError;
        // remove_all removes a link itself, never what it points at, and does not follow links
        // inside the folders it empties.
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, removeError);
        if (std::filesystem::is_directory(status))
            std::filesystem::remove_all(path, removeError);
        else
            std::filesystem::remove(path, removeError);
        if (removeError) {
            engine::Log::Error("data repair: cannot delete " + path.string() + ": " + removeError.message());
            failed.push_back(path.filename().string());
        }
    }
    // Store failures are only logged; the returned list names folder entries alone.
    if (s_targets.values) {
        if (auto result = s_targets.values->DeleteAll(); !result)
            engine::Log::Error("data repair: the value store could not be deleted: " + result.error);
    }
    if (s_targets.preferences && !s_targets.preferences->DeleteAll())
        engine::Log::Error("data repair: the preferences could not be cleared");
    return failed;
}
