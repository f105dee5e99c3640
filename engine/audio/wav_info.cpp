/*
 * Finds the length of a WAVE file by dividing its sample bytes by the byte rate. It jumps from one
 * chunk header to the next without reading the samples. The format chunk must come before the data
 * chunk because it supplies the byte rate, and the first data chunk ends the walk.
 */
#include "engine/audio/wav_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) {
    // Widening before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

} // namespace

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<WavInfo> {
        if (error) *error = path.string() + ": " + reason;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    std::uint32_t byteRate = 0;
    WavInfo info;
    std::uint64_t offset = 12;
    // This bound also keeps fileSize - dataStart below from wrapping under zero.
    while (offset + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        const std::uint64_t size = Le32(chunk + 4);
        const std::uint64_t dataStart = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return fail("short format chunk");
            info.channels = Le16(fmt + 2);
            info.sampleRate = static_cast<int>(Le32(fmt + 4));
            byteRate = Le32(fmt + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return fail("data before a valid format chunk");
            // A streamed file may give a size past the end; only the bytes present count.
            const std::uint64_t present = std::min(size, fileSize - dataStart);
            // For example, 88200 bytes at 176400 bytes per second give 0.5.
            info.seconds = static_cast<double>(present) / byteRate;
            return info;
        }
        // Chunks are padded to an even length: 5 bytes of data at 100 put the next header at 106.
        offset = dataStart + size + (size & 1);
    }
    return fail("no data chunk");
}

} // namespace engine
