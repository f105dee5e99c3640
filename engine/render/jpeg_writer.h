#pragma once
// JPEG bytes of a picture, for exports that ask for JPG.
#include <cstdint>
#include <vector>

#include "engine/render/frame_capture.h"

namespace engine {

// JPEG bytes of an RGB or RGBA image (alpha dropped) at quality 1 to 100 (clamped); empty (logged)
// when the image is empty or cannot be encoded.
std::vector<uint8_t> EncodeJpeg(const PixelImage& image, int quality);

} // namespace engine
