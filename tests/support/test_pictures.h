#pragma once
// Picture files for loader tests: real PNG and JPEG bytes of a colour ramp, and headers that
// claim any size.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

std::vector<uint8_t> PngBytes(int width, int height);
std::vector<uint8_t> JpegBytes(int width, int height);
// A PNG signature and an IHDR chunk (with its checksum) for width x height, and nothing else.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height);
// A small JPEG whose frame header claims width x height (each at most 65535).
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height);
std::filesystem::path WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

} // namespace test_support
