/*
 * Builds an ordered, duplicate-free list of font folders from the environment and looks a font up
 * in it in two passes. The first pass tries the exact relative path under each folder. Only when
 * all of those miss does the second walk the folder trees for a file with the same name, so an
 * exact match in a late folder beats a moved file in an early one.
 */
#include "engine/render/font_locator.h"

#include <cstdlib>
#include <string>

namespace engine {
namespace fs = std::filesystem;

std::vector<fs::path> FontSearchFolders() {
    std::vector<fs::path> folders;
    // A repeated folder keeps its first place, so it is not walked twice.
    auto add = [&folders](const fs::path& folder) {
        for (const auto& known : folders) {
            if (known == folder) {
                return;
            }
        }
        folders.push_back(folder);
    };
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != 0) {
        add(fs::path(dataHome) / "fonts");
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        add(fs::path(home) / ".local/share/fonts");
    }
    std::string dataDirs = "/usr/local/share:/usr/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"); dirs != nullptr && *dirs != 0) {
        dataDirs = dirs;
    }
    // Splits at colons and skips empty pieces: "/a::/b" gives /a/fonts and /b/fonts. The last
    // piece has no colon, so its end is the string's length.
    size_t start = 0;
    while (start <= dataDirs.size()) {
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        if (end > start) {
            add(fs::path(dataDirs.substr(start, end - start)) / "fonts");
        }
        start = end + 1;
    }
    add("/usr/share/fonts");
    return folders;
}

std::optional<fs::path> FindFontFile(std::string_view relativePath) {
    return FindFontFile(relativePath, FontSearchFolders());
}

std::optional<fs::path> FindFontFile(std::string_view relativePath, const std::vector<fs::path>& folders) {
    const fs::path relative(relativePath);
    std::error_code error;
    for (const auto& folder : folders) {
        const fs::path candidate = folder / relative;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    const fs::path fileName = relative.filename();
    for (const auto& folder : folders) {
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            if (it->path().filename() == fileName && it->is_regular_file(error)) {
                return it->path();
            }
        }
        error.clear();
    }
    return std::nullopt;
}

} // namespace engine
