// Feeds arbitrary bytes to the picture decoder (PNG and JPEG): it must decode within its limits or
// refuse with a reason, never crash or read out of bounds. Small limits keep each run quick.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/picture_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PictureLimits limits;
    limits.maxHeaderSide = 2048;
    limits.maxHeaderPixels = 1u << 20;
    limits.maxSide = 256;
    const engine::PictureLoad load = engine::DecodePicture(std::span<const uint8_t>(data, size), limits);
    if (load && (load.image.Empty() || load.image.pixels.size() != static_cast<size_t>(load.image.width) * load.image.height * 4))
        __builtin_trap();
    if (!load && load.reason.empty()) __builtin_trap();
    return 0;
}
