/*
 * Produces picture bytes in memory for loader tests. The PNG and JPEG encoders share one colour
 * ramp as input, while the two header functions give sizes that no pixel data backs: one assembles
 * the start of a PNG by hand, the other patches the size fields of a real 16x16 JPEG. The bytes
 * can be passed on directly or put on disk with WriteBytes, which returns the path it was given.
 */
#include "tests/support/test_pictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "engine/render/frame_capture.h"

namespace test_support {
namespace {

engine::PixelImage Ramp(int width, int height) {
    engine::PixelImage image{width, height, 3, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 3];
            // Dividing by width - 1 lets the last column reach 255: a width of 5 gives 0, 63, 127,
            // 191, 255. The max avoids a division by zero when the picture is one pixel wide.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 128;
        }
    return image;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is applied
        // only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores integers with the high byte first: 258 is appended as 0, 0, 1, 2.
void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

} // namespace

std::vector<uint8_t> PngBytes(int width, int height) { return engine::EncodePng(Ramp(width, height)); }

std::vector<uint8_t> JpegBytes(int width, int height) {
    const engine::PixelImage image = Ramp(width, height);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer and may replace it as it grows. The pointer and size are final
    // only after jpeg_finish_compress, and freeing the buffer is left to the caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows
    // because this call would reset it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&image.pixels[static_cast<size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts the 13 payload bytes alone, without the chunk type or the checksum.
    PutBe32(out, 13);
    const size_t chunk = out.size();
    for (char c : {'I', 'H', 'D', 'R'}) out.push_back(static_cast<uint8_t>(c));
    PutBe32(out, width);
    PutBe32(out, height);
    for (uint8_t b : {8, 6, 0, 0, 0}) out.push_back(b); // 8-bit RGBA, no interlace
    // The checksum covers the type and the payload but not the length, so it starts at the offset
    // taken after the length was written.
    PutBe32(out, Crc32(out.data() + chunk, out.size() - chunk));
    return out;
}

std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = JpegBytes(16, 16);
    // The search starts behind the two-byte start marker, and the bound keeps the last patched
    // byte, i + 8, inside the data.
    for (size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] != 0xFF || bytes[i + 1] != 0xC0) continue;
        // SOF0: length (2), precision (1), height (2), width (2).
        bytes[i + 5] = static_cast<uint8_t>(height >> 8);
        bytes[i + 6] = static_cast<uint8_t>(height);
        bytes[i + 7] = static_cast<uint8_t>(width >> 8);
        bytes[i + 8] = static_cast<uint8_t>(width);
        return bytes;
    }
    throw std::runtime_error("no frame header in the encoded JPEG");
}

std::filesystem::path WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace test_support
