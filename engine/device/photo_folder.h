#pragma once
// Where exported photos go and what they are called.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/device/system_language.h"

namespace engine {

// The photo folder: the setting "photos.folder" when not empty, else the pictures folder
// ($XDG_PICTURES_DIR, else XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), else ~/Pictures) followed by "/dressup".
std::filesystem::path PhotoFolder(std::string_view setting, const EnvironmentLookup& getenv = {});

// "yyyyMMddHHmmss.png" of the local time (24-hour clock).
std::string PhotoFileName(const DateTime& local);
// A path in folder for a photo taken at local that names no existing file: the plain name, else
// the name with "-2", "-3", ... before ".png".
std::filesystem::path FreePhotoPath(const std::filesystem::path& folder, const DateTime& local);

} // namespace engine
