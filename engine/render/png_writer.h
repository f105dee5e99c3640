#pragma once
// Writes RGBA8 pictures as PNG files, quickly: light compression with the "sub" filter, which
// suits screenshots of flat UI art, at a fraction of the time the default settings take.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// rgba: straight RGBA8, rows top to bottom. Returns false and sets error when the file cannot be
// written (the partial file is removed).
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error);

} // namespace engine
