#pragma once
// Finds installed font files in the standard font folders ($XDG_DATA_HOME/fonts, each
// $XDG_DATA_DIRS entry's fonts/, /usr/share/fonts), so a font moved by its package is still found.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The folders searched, in order.
std::vector<std::filesystem::path> FontSearchFolders();

// Looks for relativePath (e.g. "truetype/comfortaa/Comfortaa-Regular.ttf") under each folder, then
// for its file name anywhere below them. Returns nullopt when it is not installed.
std::optional<std::filesystem::path> FindFontFile(std::string_view relativePath);
// The same search in the given folders only.
std::optional<std::filesystem::path> FindFontFile(std::string_view relativePath,
                                                  const std::vector<std::filesystem::path>& folders);

} // namespace engine
