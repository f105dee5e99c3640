#pragma once
// Reads the length of a RIFF/WAVE file from its header, without decoding the samples.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
    double seconds = 0;
    int channels = 0;
    int sampleRate = 0;
};

// Returns nothing and sets error (with the path) when the file is missing, short or not a WAVE file.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace engine
