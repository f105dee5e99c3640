/*
 * Packs the picture into RGB rows and feeds them to libjpeg, which writes into a memory buffer
 * that is then copied into the returned vector. A fatal libjpeg error leaves through OnError and
 * lands at the setjmp in EncodeJpeg, where the encoder is released and an empty result returned.
 */
#include "engine/render/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// base must stay the first member: libjpeg hands back a pointer to it, and OnError casts that to
// the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so it jumps back into EncodeJpeg, whose frame
// is still live.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

} // namespace

std::vector<uint8_t> EncodeJpeg(const PixelImage& image, int quality) {
    if (image.Empty() || (image.channels != 3 && image.channels != 4)) {
        Log::Error("render: no picture to encode as a JPEG");
        return {};
    }
    // The rows as RGB, made before the encoder starts so that nothing is allocated past setjmp.
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = image.pixels[i * image.channels + k];
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &OnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        Log::Error("render: cannot encode a JPEG");
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline, which both picks the row and ends the loop.
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * image.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Only jpeg_finish_compress flushes the last bytes and sets the final buffer and size, so the
    // copy has to follow it. Destroying the encoder does not release the buffer, which needs its
    // own free.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

} // namespace engine
