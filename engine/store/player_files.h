#pragma once
// Listing the player's files in the persistent data folder.
#include "engine/store/atomic_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names of the regular files directly in the folder, sorted, without AtomicWriteFile's temp files.
// With an extension (".data"), only names ending in it. A missing folder lists nothing.
std::vector<std::string> ListPlayerFiles(const std::filesystem::path& folder, std::string_view extension = {});

} // namespace engine
