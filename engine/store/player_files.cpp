#include "engine/store/player_files.h"

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"

#include <algorithm>

namespace engine {

std::vector<std::string> ListPlayerFiles(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (IsTempFileName(name)) continue;
        if (!extension.empty() &&
            (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileResult WipeDataFolder(const std::filesystem::path& folder, ValueStore* values, Preferences* preferences) {
    std::string firstError;
    auto note = [&](const std::string& error) {
        Log::Error("Wipe: " + error);
        if (firstError.empty()) firstError = error;
    };

    std::vector<std::filesystem::path> files, folders;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError))
            folders.push_back(it->path());
        else if (!Preferences::IsStoreFileName(it->path().filename().string()))
            files.push_back(it->path());
    }
    if (ec) note("cannot list " + folder.string() + ": " + ec.message());

    for (const auto& file : files) {
        std::error_code removeError;
        std::filesystem::remove(file, removeError);
        if (removeError) note("cannot remove " + file.string() + ": " + removeError.message());
    }
    for (const auto& sub : folders) {
        std::error_code removeError;
        std::filesystem::remove_all(sub, removeError);
        if (removeError) note("cannot remove " + sub.string() + ": " + removeError.message());
    }
    if (values)
        if (FileResult cleared = values->DeleteAll(); !cleared) note(cleared.error);
    if (preferences && !preferences->DeleteAll()) note("cannot clear the preferences");
    if (auto synced = SyncFolder(folder); !synced) Log::Warning("Wipe: " + synced.error);
    return firstError.empty() ? FileResult::Success() : FileResult::Failure(firstError);
}

} // namespace engine
