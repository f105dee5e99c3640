#pragma once
// Axis-aligned rectangle drawing straight into a 32-bit ARGB pixel buffer: solid fills and texture
// copies (bilinear when scaled, mirrored when asked), tinted and alpha-blended. This is the software
// backends' fast path: SDL's own software renderer takes a generic per-pixel blitter, with
// temporary surfaces, for every scaled or tinted copy, which is what UI screens are made of.
//
// The arithmetic is the one SDL's renderer uses for the same draws (straight alpha, colours and
// alpha tinted, then "source over"), so the pictures stay as they were within a level or two per
// channel.
#include <cstdint>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// Pixels in memory as 0xAARRGGBB words, rows `pitch` words apart.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct ConstPixelBuffer {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A rectangle in whole pixels; x0, y0 inclusive, x1, y1 exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& other) const;
};

// A tint with 0..255 channels.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class Mirror : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Fills target ∩ clip ∩ rect with colour, blended over what is there.
void FillRectangle(const PixelBuffer& target, const PixelRect& clip, const PixelRect& rect, Tint colour);

// A source region scaled (bilinear when the sizes differ), mirrored and tinted to the size it is
// drawn at, with premultiplied colours: ready to be blended, and worth keeping when the same image
// is drawn again at the same size and tint.
struct PreparedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // premultiplied 0xAARRGGBB, rows width words apart
    size_t Bytes() const { return pixels.size() * sizeof(uint32_t); }
};
PreparedImage PrepareImage(const ConstPixelBuffer& source, const PixelRect& region, int width, int height,
                           Mirror mirror, Tint tint);

// Blends a prepared image onto rect (of the image's size) over what is there. Only the part inside
// clip and the target is written.
void BlendImage(const PixelBuffer& target, const PixelRect& clip, const PixelRect& rect, const PreparedImage& image);

// Prepared images kept across frames, keyed by what they were made from. An image not drawn for a
// while is dropped, and so is every image the current frame has not drawn when the byte budget is
// reached; textures never change, so an entry never goes stale.
class PreparedImageCache {
public:
    struct Key {
        uint64_t texture = 0; // the texture's serial number (never reused)
        PixelRect region;
        int width = 0, height = 0;
        Mirror mirror = Mirror::None;
        Tint tint;
        bool grey = false;
        friend bool operator==(const Key& a, const Key& b);
    };
    static constexpr size_t kByteBudget = size_t{96} << 20;
    static constexpr int64_t kFramesKept = 60;

    // The image for key: the kept one, else made from source now (and kept when it fits).
    const PreparedImage& Get(const Key& key, const ConstPixelBuffer& source);
    // Ages the entries; call once per drawn frame.
    void EndFrame();
    size_t Bytes() const { return m_bytes; }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        PreparedImage image;
        int64_t lastUsed = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    PreparedImage m_scratch; // an image that did not fit the budget
    size_t m_bytes = 0;
    int64_t m_frame = 0;
};

// The one colour of every texel of a region, or nothing when they differ.
std::optional<uint32_t> UniformColour(const ConstPixelBuffer& source, const PixelRect& region);

} // namespace engine
