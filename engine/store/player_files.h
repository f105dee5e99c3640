#pragma once
// Listing and wiping the player's files in the persistent data folder.
#include "engine/store/atomic_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Preferences;
class ValueStore;

// Names of the regular files directly in the folder, sorted, without AtomicWriteFile's temp files.
// With an extension (".data"), only names ending in it. A missing folder lists nothing.
std::vector<std::string> ListPlayerFiles(const std::filesystem::path& folder, std::string_view extension = {});

// The data-repair wipe: removes every file directly in the data folder, then every folder in it
// with its contents, then clears the value store and the preferences through their own DeleteAll.
// The open preferences database is cleared through SQLite, never deleted under it. Either store may
// be null. Goes on past a file it cannot remove and reports the first failure.
FileResult WipeDataFolder(const std::filesystem::path& folder, ValueStore* values, Preferences* preferences);

} // namespace engine
