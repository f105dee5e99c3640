/*
 * Reads rectangles out of finished frames, converts between PNG bytes and packed pixels, and
 * scales or turns such images. The functions share no state and pass PixelImage values along, with
 * an empty image as the sign of failure, so callers test for that before using pixels. Two
 * vertical directions meet here: rectangles count rows from the bottom of the screen, while images
 * and frames store them from the top, and ReadFrameRect does the conversion.
 */
#include "engine/render/frame_capture.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

namespace engine {

// Works on edges rather than sizes, so a part cut off at the left or bottom also shortens the
// result. On a 100x100 screen, {-10, 5, 30, 20} has edges 0, 5, 20 and 25 and becomes {0, 5, 20,
// 20}.
CaptureRect ClipToScreen(CaptureRect rect, int width, int height) {
    const int left = std::max(rect.x, 0);
    const int bottom = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width);
    const int top = std::min(rect.y + rect.height, height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

PixelImage ReadFrameRect(Renderer& renderer, CaptureRect rect) {
    const int w = renderer.Width();
    const int h = renderer.Height();
    const CaptureRect clipped = ClipToScreen(rect, w, h);
    if (clipped.width == 0) return {};
    const std::vector<uint8_t> frame = renderer.ReadPixels();
    // The row offsets below assume exactly w * h RGBA pixels. A frame of another size, including
    // the empty one, is turned away before anything is indexed.
    if (frame.size() != static_cast<size_t>(w) * h * 4) return {};
    PixelImage image{clipped.width, clipped.height, 3, {}};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
    // The frame's rows run top to bottom; the rectangle is measured from the bottom.
    const int firstRow = h - (clipped.y + clipped.height);
    for (int row = 0; row < image.height; ++row) {
        // For a 100-row frame and a rectangle at y 10 with height 20, firstRow is 70 and rows 70
        // to 89 are copied. The source steps 4 bytes a pixel and the target 3, which drops alpha.
        const uint8_t* source = frame.data() + (static_cast<size_t>(firstRow + row) * w + clipped.x) * 4;
        uint8_t* target = image.pixels.data() + static_cast<size_t>(row) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {
            target[x * 3] = source[x * 4];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    return image;
}

std::vector<uint8_t> EncodePng(const PixelImage& image) {
    std::string error;
    std::vector<uint8_t> bytes = EncodePngBytes(image.pixels, image.width, image.height, image.channels, error);
    if (bytes.empty()) Log::Error("render: cannot encode a PNG: " + error);
    return bytes;
}

PngDecode DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() > limits.maxBytes)
        return {{}, "the file has " + std::to_string(bytes.size()) + " bytes, more than " +
                        std::to_string(limits.maxBytes)};
    // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4) and the width and
    // height (4 each), so the reads at 16 and 20 stay inside the data.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return {{}, "not a PNG"};
    const auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               uint32_t{bytes[at + 3]};
    };
    const uint32_t width = be32(16);
    const uint32_t height = be32(20);
    const auto side = static_cast<uint32_t>(limits.maxDecodedSide);
    if (width == 0 || height == 0 || width > side || height > side)
        return {{}, "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is refused"};
    // SDL takes the length as an int, so a larger span must stop here before the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {{}, "too large"};
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes SDL_image close the stream, on failure too, so it is not closed here.
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (decoded == nullptr) return {{}, std::string("cannot decode: ") + IMG_GetError()};
    // Palette, grey and RGB files all end up in one layout of four bytes in R, G, B, A order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return {{}, std::string("cannot convert: ") + SDL_GetError()};
    PngDecode result;
    result.image = {rgba->w, rgba->h, 4, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // Surface rows may be padded, so the source advances by pitch and the packed target by width *
    // 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(result.image.pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return result;
}

PixelImage FitWithin(const PixelImage& image, int maxSide) {
    if (image.Empty() || maxSide <= 0 || (image.width <= maxSide && image.height <= maxSide)) return image;
    // One factor for both sides keeps the proportions.
    const double factor = static_cast<double>(maxSide) / std::max(image.width, image.height);
    PixelImage out;
    out.channels = image.channels;
    // A very thin picture would round to zero on its short side: 1024x4 fitted to 128 has factor
    // 0.125 and a height of 0.5, which is raised to 1.
    out.width = std::max(1, static_cast<int>(image.width * factor));
    out.height = std::max(1, static_cast<int>(image.height * factor));
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * out.channels);
    const int c = image.channels;
    for (int y = 0; y < out.height; ++y) {
        // Output row y averages source rows y0 up to but not including y1. At factor 0.5, row 1
        // covers source rows 2 and 3. The range holds at least one row, and the columns follow the
        // same rule, so count below is never zero.
        const int y0 = static_cast<int>(y / factor);
        const int y1 = std::max(y0 + 1, std::min(image.height, static_cast<int>((y + 1) / factor)));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(x / factor);
            const int x1 = std::max(x0 + 1, std::min(image.width, static_cast<int>((x + 1) / factor)));
            for (int k = 0; k < c; ++k) {
                uint64_t sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += image.pixels[(static_cast<size_t>(sy) * image.width + sx) * c + k];
                const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
                out.pixels[(static_cast<size_t>(y) * out.width + x) * c + k] = static_cast<uint8_t>(sum / count);
            }
        }
    }
    return out;
}

PixelImage QuarterTurnsClockwise(const PixelImage& image, int quarterTurns) {
    // The remainder of a negative number is negative in C++, hence the added 4: -1 becomes 3 and 5
    // becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0 || image.Empty()) return image;
    PixelImage out;
    out.channels = image.channels;
    out.width = turns == 2 ? image.width : image.height;
    out.height = turns == 2 ? image.height : image.width;
    out.pixels.resize(image.pixels.size());
    const int c = image.channels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Where source pixel (x, y) lands, rows top to bottom.
            int tx = x, ty = y;
            // In a 3x2 picture turned once, the top left pixel (0, 0) lands at (1, 0), the top
            // right of the 2x3 result.
            if (turns == 1) tx = image.height - 1 - y, ty = x;
            if (turns == 2) tx = image.width - 1 - x, ty = image.height - 1 - y;
            if (turns == 3) tx = y, ty = image.width - 1 - x;
            const size_t from = (static_cast<size_t>(y) * image.width + x) * c;
            const size_t to = (static_cast<size_t>(ty) * out.width + tx) * c;
            for (int k = 0; k < c; ++k) out.pixels[to + k] = image.pixels[from + k];
        }
    return out;
}

} // namespace engine
