/*
 * Emits the chunks in one forward pass, with sizes computed beforehand, so nothing is patched
 * afterwards. Numbers are copied straight from memory, which matches the format's byte order only
 * on little-endian machines.
 */
#pragma once
// Writes small PCM WAVE files (silence) of a given length, for audio tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline void WriteTestWav(const std::filesystem::path& path, double seconds, int sampleRate = 8000,
                         std::uint32_t declaredDataSize = 0) {
    const std::uint16_t channels = 1, bits = 16;
    const std::uint32_t byteRate = static_cast<std::uint32_t>(sampleRate) * channels * bits / 8;
    // Clearing the lowest bit keeps whole 2-byte samples; 0.5 s at 8000 Hz gives 8000 bytes.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds * byteRate) & ~1u;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataSize);
    out.write("WAVE", 4);
    out.write("LIST", 4); // an extra chunk before the format, as some tools write
    u32(4);
    out.write("INFO", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(channels);
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(byteRate);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    out.write("data", 4);
    // A nonzero declaredDataSize changes only this field, not the bytes that follow, so a test can
    // make the header claim more than the file holds.
    u32(declaredDataSize ? declaredDataSize : dataSize);
    std::string silence(dataSize, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}
