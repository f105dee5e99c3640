/*
 * Encodes pixels to PNG in memory through libpng, and only a finished encoding is written to disk.
 * EncodePngBytes checks the picture, then libpng hands its output piece by piece to AppendBytes,
 * which collects it in one vector. WritePng uses that vector, so a picture that cannot be encoded
 * leaves an existing file untouched.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <fstream>

namespace engine {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void FlushNothing(png_structp) {}

} // namespace

std::vector<uint8_t> EncodePngBytes(std::span<const uint8_t> pixels, int width, int height, int channels,
                                    std::string& error) {
    // The buffer must match exactly, with no padding between rows: 2x2 RGB is 12 bytes, and 16 is
    // refused.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * height * channels) {
        error = "no picture to write";
        return {};
    }
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool written = false; // read after a longjmp from libpng
    // An error inside libpng jumps back here with a nonzero value, which skips the block and
    // leaves written false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 2);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, pixels.data() + static_cast<size_t>(y) * width * channels);
        png_write_end(png, nullptr);
        written = true;
    }
    // Reached after success and failure alike; the conditionals cover structs that were never
    // created.
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (!written) {
        error = "cannot encode the picture";
        return {};
    }
    return bytes;
}

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error) {
    const std::vector<uint8_t> bytes = EncodePngBytes(rgba, width, height, 4, error);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open the file";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so a late failure such as a full disk shows
    // in the check below.
    out.close();
    if (!out) {
        error = "cannot write the file";
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return false;
    }
    return true;
}

} // namespace engine
