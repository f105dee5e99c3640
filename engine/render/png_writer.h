#pragma once
// PNG bytes and files of RGB or RGBA8 pictures, quickly: light compression with the "sub" filter,
// which suits screenshots and photos of flat UI art, at a fraction of the time the default
// settings take.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// pixels: 3 (RGB) or 4 (RGBA) bytes a pixel, rows top to bottom. Empty, with error set, on failure.
std::vector<uint8_t> EncodePngBytes(std::span<const uint8_t> pixels, int width, int height, int channels,
                                    std::string& error);

// rgba: straight RGBA8, rows top to bottom. Returns false and sets error when the file cannot be
// written (the partial file is removed).
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error);

} // namespace engine
