#include "engine/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace engine {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot open the file";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool written = false; // read after a longjmp from libpng
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 2);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    written = std::fclose(out) == 0 && written;
    if (!written) {
        error = "cannot write the file";
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return written;
}

} // namespace engine
