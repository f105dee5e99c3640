#pragma once
// PNG bytes and files of RGB or RGBA8 pictures, quickly: light compression without row filters.
// On the game's flat art the unfiltered rows come out both smaller and about a third faster than
// with the "sub" filter (a 1920x1080 home screen: 36 ms and 375 KB against 49 ms and 425 KB); on
// photos the two are within a few per cent.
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
