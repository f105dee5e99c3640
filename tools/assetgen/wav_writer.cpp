/*
 * Builds a whole WAV file in memory, header first and samples after, then writes it in one go. The
 * Put helpers append little-endian bytes, so the order of the calls is the file layout.
 */
#include "tools/assetgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // Counts everything after these first 8 bytes: 36 of header plus the samples.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float sample : samples) {
        // Clamping before the cast keeps loud samples from wrapping: 1.5 becomes 32767 and -1
        // becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
        Put16(out, static_cast<uint16_t>(value));
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open or write leaves the stream in error, so one test after flushing covers both.
    return static_cast<bool>(file.flush());
}

} // namespace assetgen
