#pragma once
// Loads a picture file from outside the game (PNG or JPEG) within fixed bounds: regular files
// only, a byte limit, sides and pixel counts refused from the header before anything is decoded,
// and the decoded picture scaled down to a longest side. Every refusal says why.
#include "engine/render/frame_capture.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

struct PictureLimits {
    size_t maxBytes = 50u * 1024 * 1024;
    int maxHeaderSide = 16384;
    uint64_t maxHeaderPixels = 64u * 1024 * 1024;
    int maxSide = 4096; // the decoded picture is scaled down to this longest side; 0: as it is
};

enum class PictureError { None, Unreadable, TooLarge, Malformed };

struct PictureLoad {
    PixelImage image; // RGBA; empty on failure
    PictureError error = PictureError::None;
    std::string reason; // why it was refused
    explicit operator bool() const { return error == PictureError::None; }
};

// Decodes PNG or JPEG bytes (told by their signature) within the limits.
PictureLoad DecodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits = {});
// Reads and decodes a picture file. The file is opened without blocking and must be a regular
// file: a FIFO or a device never stalls the frame.
PictureLoad LoadPicture(const std::filesystem::path& path, const PictureLimits& limits = {});

} // namespace engine
