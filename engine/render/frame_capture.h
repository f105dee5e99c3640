#pragma once
// Pixels of the last finished frame and PNG bytes: what photo captures read, write and load.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Renderer;

// Packed pixels, rows top to bottom: 3 bytes a pixel (RGB) or 4 (RGBA).
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<uint8_t> pixels;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// A rectangle in output pixels with its origin at the bottom left of the screen (y up), as capture
// frames are measured.
struct CaptureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The part of rect inside a screen of width x height (empty when they do not meet).
CaptureRect ClipToScreen(CaptureRect rect, int width, int height);
// The pixels of rect (clipped to the screen) of the renderer's last finished frame, as RGB; empty
// when nothing of rect is on screen or no frame is finished.
PixelImage ReadFrameRect(Renderer& renderer, CaptureRect rect);

// PNG bytes of an RGB or RGBA image; empty (logged) on failure.
std::vector<uint8_t> EncodePng(const PixelImage& image);

// What a PNG from outside the game may be.
struct PngLimits {
    size_t maxBytes = 50u * 1024 * 1024;
    // Sides above this are refused before decoding (a decoded picture would not fit in memory).
    int maxDecodedSide = 16384;
};
struct PngDecode {
    PixelImage image; // RGBA; empty on failure
    std::string error;
    explicit operator bool() const { return !image.Empty(); }
};
// Decodes PNG bytes within the limits; the reason on failure.
PngDecode DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits = {});
// The image scaled down (box filter) so that neither side exceeds maxSide; unchanged when it fits.
PixelImage FitWithin(const PixelImage& image, int maxSide);
// The image turned clockwise by `quarterTurns` quarter turns (any integer; negative turns go
// anticlockwise), so that a turned picture draws as an upright rectangle.
PixelImage QuarterTurnsClockwise(const PixelImage& image, int quarterTurns);

} // namespace engine
