/*
 * Chooses the folder for exported photos and builds a file name from the local time that clashes
 * with no existing file. The folder search runs from the setting through the environment and the
 * user-dirs file to a default, and the first non-empty answer wins. Nothing is created here, so
 * the folder returned may not exist yet.
 */
#include "engine/device/photo_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

std::string Env(const EnvironmentLookup& getenv, const char* name) {
    // An empty lookup function means the process environment. Unset and empty variables look the
    // same to the callers.
    const char* value = getenv ? getenv(name) : std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs; "" when absent.
std::string FromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(start + kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The 5 is the length of "$HOME": with home "/home/me", "$HOME/Pictures" becomes
        // "/home/me/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A relative path counts as absent. The first matching line decides; later ones are not
        // read.
        if (value.empty() || value.front() != '/') return {};
        return value;
    }
    return {};
}

std::filesystem::path PicturesFolder(const EnvironmentLookup& getenv) {
    if (std::string dir = Env(getenv, "XDG_PICTURES_DIR"); !dir.empty()) return dir;
    const std::string home = Env(getenv, "HOME");
    std::filesystem::path config = Env(getenv, "XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = std::filesystem::path(home) / ".config";
    if (!config.empty())
        if (std::string dir = FromUserDirs(config / "user-dirs.dirs", home); !dir.empty()) return dir;
    // Without HOME this is "./Pictures", relative to the working directory.
    return std::filesystem::path(home.empty() ? "." : home) / "Pictures";
}

} // namespace

std::filesystem::path PhotoFolder(std::string_view setting, const EnvironmentLookup& getenv) {
    if (!setting.empty()) return std::filesystem::path(setting);
    return PicturesFolder(getenv) / "dressup";
}

std::string PhotoFileName(const DateTime& local) {
    // 14 digits, ".png" and the end mark need 19 bytes: 5 March 2024, 14:07:09 gives
    // "20240305140709.png".
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d.png", local.year, local.month, local.day, local.hour,
                  local.minute, local.second);
    return text;
}

std::filesystem::path FreePhotoPath(const std::filesystem::path& folder, const DateTime& local) {
    const std::string name = PhotoFileName(local);
    std::filesystem::path path = folder / name;
    const std::string stem = name.substr(0, name.size() - 4);
    std::error_code error;
    // A second photo in the same second gets "-2", a third "-3". The name is tested but not
    // reserved, so write the file before asking for another.
    for (int n = 2; std::filesystem::exists(path, error); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

} // namespace engine
