#pragma once
// Writes mono 16-bit PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// samples in -1..1 (clamped). Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

} // namespace assetgen
