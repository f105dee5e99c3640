/*
 * Draws filled rectangles and scaled images straight into 32-bit pixel memory. PrepareImage does
 * the costly part: it samples a source region bilinearly, tints it and premultiplies it into an
 * image of the final size, which BlendImage then lays over the target pixel by pixel.
 * PreparedImageCache keeps such images between frames within a byte budget, and needs EndFrame
 * once per frame to age them. Rectangles include x0 and y0 but not x1 and y1, and pitches count
 * pixels, not bytes.
 */
#include "engine/render/software_raster.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// x / 255 rounded down, exact for 0..65535.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Bilinear weights have 7 bits: a weight and its complement add up to 128.
constexpr uint32_t kWeightBits = 7;
// A weighted sum of one channel is at most 255 * 128 = 32640, so it stays inside its 16-bit lane
// in Mix.
constexpr uint32_t kWeightOne = 1u << kWeightBits;

// Where each destination pixel samples the source along one axis: the two texels and the weight
// of the second (0 = the first alone). Pixel centres map onto pixel centres; beyond the outer
// texel centres the edge texel is used alone.
struct Sample {
    int first;
    int second;
    uint32_t weight;
};

// Source 2 to destination 4: step is 32768 and start -16384, so the positions are -16384, 16384,
// 49152 and 81920. The first and last use an edge texel alone; the middle two mix texels 0 and 1
// with weights 32 and 96 of 128.
void BuildSamples(int sourceStart, int sourceSize, int destinationSize, bool mirrored, std::vector<Sample>& out) {
    out.resize(static_cast<size_t>(destinationSize));
    if (sourceSize == destinationSize) {
        for (int i = 0; i < destinationSize; ++i) out[static_cast<size_t>(i)] = {sourceStart + i, sourceStart + i, 0};
    } else {
        // 16.16 fixed point: the first pixel centre, then a constant step.
        const int64_t step = (static_cast<int64_t>(sourceSize) << 16) / destinationSize;
        const int64_t start = (int64_t{1 << 15} * sourceSize) / destinationSize - (1 << 15);
        for (int i = 0; i < destinationSize; ++i) {
            const int64_t position = start + step * i;
            Sample sample{0, 0, 0};
            if (position >= 0) {
                const int index = static_cast<int>(position >> 16);
                // Also catches a source one texel wide, where there is no second texel to mix
                // with.
                if (index > sourceSize - 2) {
                    sample.first = sample.second = sourceSize - 1;
                } else {
                    sample.first = index;
                    sample.second = index + 1;
                    sample.weight = static_cast<uint32_t>(position >> (16 - kWeightBits)) & (kWeightOne - 1);
                }
            }
            // Indices were limited to the region before its start is added, so texels next to it
            // in the same image do not bleed in.
            out[static_cast<size_t>(i)] = {sourceStart + sample.first, sourceStart + sample.second, sample.weight};
        }
    }
    if (mirrored) std::reverse(out.begin(), out.end());
}

// Mixes two pixels channel by channel: two channels at a time in the lanes of one word.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t weight) {
    if (weight == 0) return p;
    const uint32_t keep = kWeightOne - weight;
    // Masking clears the bits the shift brings down from the lane above. Channels 100 and 200 with
    // weight 32 give (100 * 96 + 200 * 32) / 128 = 125.
    const uint32_t rb = (((p & 0xFF00FF) * keep + (q & 0xFF00FF) * weight) >> kWeightBits) & 0xFF00FF;
    const uint32_t ag = ((((p >> 8) & 0xFF00FF) * keep + ((q >> 8) & 0xFF00FF) * weight) >> kWeightBits) & 0xFF00FF;
    return rb | (ag << 8);
}

// One texel tinted and premultiplied: every channel times the tint, colours times the alpha.
inline uint32_t Premultiply(uint32_t texel, const Tint& tint, bool tinted) {
    uint32_t a = texel >> 24;
    uint32_t r = (texel >> 16) & 0xFF;
    uint32_t g = (texel >> 8) & 0xFF;
    uint32_t b = texel & 0xFF;
    if (tinted) {
        a = Div255(a * tint.a);
        r = Div255(r * tint.r);
        g = Div255(g * tint.g);
        b = Div255(b * tint.b);
    }
    // This shortcut and the next give what the general line would. Otherwise alpha 128 turns a red
    // of 200 into 200 * 128 / 255 = 100.
    if (a == 0) return 0;
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    return (a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
}

// "Source over" of a premultiplied pixel onto a straight-alpha one. The destination's four channels
// are scaled by 255 - alpha two at a time, in the lanes of one word, each divided by 255 exactly
// as Div255 does.
inline uint32_t Over(uint32_t source, uint32_t destination) {
    const uint32_t a = source >> 24;
    if (a == 255) return source;
    if (a == 0) return destination;
    const uint32_t inverse = 255 - a;
    uint32_t rb = (destination & 0x00FF00FF) * inverse;
    uint32_t ag = ((destination >> 8) & 0x00FF00FF) * inverse;
    rb = ((rb + 0x00010001 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = ((ag + 0x00010001 + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    // No channel can carry into the next: a premultiplied source channel is at most a, the scaled
    // destination at most 255 - a. Half-transparent red 0x80640000 over opaque white gives alpha
    // 128 + 127 = 255, red 100 + 127 = 227, and 127 for green and blue.
    return source + (rb | (ag << 8));
}

PixelRect Bounds(const PixelBuffer& target) { return {0, 0, target.width, target.height}; }

} // namespace

PixelRect PixelRect::Intersect(const PixelRect& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

void FillRectangle(const PixelBuffer& target, const PixelRect& clip, const PixelRect& rect, Tint colour) {
    const PixelRect area = rect.Intersect(clip).Intersect(Bounds(target));
    if (area.Empty() || colour.a == 0) return;
    const uint32_t value =
        Premultiply((uint32_t{colour.a} << 24) | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b, {},
                    false);
    for (int y = area.y0; y < area.y1; ++y) {
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        if (colour.a == 255) {
            std::fill(row + area.x0, row + area.x1, value);
        } else {
            for (int x = area.x0; x < area.x1; ++x) row[x] = Over(value, row[x]);
        }
    }
}

// The region must lie within the source, which is not checked. An empty region or size gives an
// image without pixels.
PreparedImage PrepareImage(const ConstPixelBuffer& source, const PixelRect& region, int width, int height,
                           Mirror mirror, Tint tint) {
    PreparedImage image;
    if (region.Empty() || width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    const uint8_t bits = static_cast<uint8_t>(mirror);
    std::vector<Sample> columns;
    std::vector<Sample> rows;
    // Bit 0 mirrors left to right, bit 1 top to bottom.
    BuildSamples(region.x0, region.Width(), width, (bits & 1) != 0, columns);
    BuildSamples(region.y0, region.Height(), height, (bits & 2) != 0, rows);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const bool scaledX = region.Width() != width;
    for (int y = 0; y < height; ++y) {
        const Sample& rowSample = rows[static_cast<size_t>(y)];
        const uint32_t* top = source.pixels + static_cast<size_t>(rowSample.first) * source.pitch;
        const uint32_t* bottom = source.pixels + static_cast<size_t>(rowSample.second) * source.pitch;
        uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * width;
        // Without scaling across, the column weights are 0, so a row that falls on one texel row
        // needs no mixing; mirroring is already in the order of columns.
        if (!scaledX && rowSample.weight == 0) {
            for (int x = 0; x < width; ++x) out[x] = Premultiply(top[columns[static_cast<size_t>(x)].first], tint, tinted);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Sample& column = columns[static_cast<size_t>(x)];
            const uint32_t upper = Mix(top[column.first], top[column.second], column.weight);
            const uint32_t lower = Mix(bottom[column.first], bottom[column.second], column.weight);
            out[x] = Premultiply(Mix(upper, lower, rowSample.weight), tint, tinted);
        }
    }
    return image;
}

void BlendImage(const PixelBuffer& target, const PixelRect& clip, const PixelRect& rect, const PreparedImage& image) {
    const PixelRect area = rect.Intersect(clip).Intersect(Bounds(target));
    // The image has to be exactly the size of the unclipped rect; nothing is drawn otherwise.
    if (area.Empty() || rect.Width() != image.width || rect.Height() != image.height) return;
    for (int y = area.y0; y < area.y1; ++y) {
        // Skips what clipping cut off: with rect.x0 = -5 and area.x0 = 0, reading starts at column
        // 5 of the image.
        const uint32_t* in = image.pixels.data() + static_cast<size_t>(y - rect.y0) * image.width + (area.x0 - rect.x0);
        uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
        for (int x = area.x0; x < area.x1; ++x, ++in) out[x] = Over(*in, out[x]);
    }
}

std::optional<uint32_t> UniformColour(const ConstPixelBuffer& source, const PixelRect& region) {
    if (region.Empty()) return std::nullopt;
    const uint32_t first = source.pixels[static_cast<size_t>(region.y0) * source.pitch + region.x0];
    for (int y = region.y0; y < region.y1; ++y) {
        const uint32_t* row = source.pixels + static_cast<size_t>(y) * source.pitch;
        for (int x = region.x0; x < region.x1; ++x)
            if (row[x] != first) return std::nullopt;
    }
    return first;
}

// Each field that affects the pixels has to be compared here, or Get would return an image made
// for other settings.
bool operator==(const PreparedImageCache::Key& a, const PreparedImageCache::Key& b) {
    return a.texture == b.texture && a.region.x0 == b.region.x0 && a.region.y0 == b.region.y0 &&
           a.region.x1 == b.region.x1 && a.region.y1 == b.region.y1 && a.width == b.width && a.height == b.height &&
           a.mirror == b.mirror && a.tint.r == b.tint.r && a.tint.g == b.tint.g && a.tint.b == b.tint.b &&
           a.tint.a == b.tint.a && a.grey == b.grey;
}

size_t PreparedImageCache::KeyHash::operator()(const Key& key) const {
    uint64_t h = key.texture * 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](uint64_t value) { h = (h ^ value) * 0x100000001B3ull; };
    // Going through uint32_t first keeps a negative coordinate from spreading its sign over the
    // other half.
    mix(static_cast<uint32_t>(key.region.x0) | (uint64_t{static_cast<uint32_t>(key.region.y0)} << 32));
    mix(static_cast<uint32_t>(key.region.x1) | (uint64_t{static_cast<uint32_t>(key.region.y1)} << 32));
    mix(static_cast<uint32_t>(key.width) | (uint64_t{static_cast<uint32_t>(key.height)} << 32));
    mix(key.tint.r | (key.tint.g << 8) | (key.tint.b << 16) | (uint64_t{key.tint.a} << 24) |
        (uint64_t{static_cast<uint8_t>(key.mirror)} << 32) | (uint64_t{key.grey} << 40));
    return static_cast<size_t>(h);
}

// Use the returned reference before the next Get or EndFrame: both may erase entries, and Get may
// also replace m_scratch. source must hold the texels that key.texture and key.grey stand for, as
// a hit does not look at it.
const PreparedImage& PreparedImageCache::Get(const Key& key, const ConstPixelBuffer& source) {
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        found->second.lastUsed = m_frame;
        return found->second.image;
    }
    PreparedImage image = PrepareImage(source, key.region, key.width, key.height, key.mirror, key.tint);
    if (m_bytes + image.Bytes() > kByteBudget) {
        // Over budget (a fade makes a new image every frame): what this frame has not drawn goes.
        std::erase_if(m_entries, [this](const auto& item) {
            if (item.second.lastUsed == m_frame) return false;
            m_bytes -= item.second.image.Bytes();
            return true;
        });
    }
    // Still over because of images this frame uses, or one too large by itself: it is handed out
    // through m_scratch, uncounted, and made again on the next request.
    if (m_bytes + image.Bytes() > kByteBudget) {
        m_scratch = std::move(image);
        return m_scratch;
    }
    // Counted before the move below, which empties image.
    m_bytes += image.Bytes();
    Entry& entry = m_entries[key];
    entry.image = std::move(image);
    entry.lastUsed = m_frame;
    return entry.image;
}

// The count goes up first, so an image drawn in the frame just finished has age 1; it is erased
// once its age passes kFramesKept.
void PreparedImageCache::EndFrame() {
    ++m_frame;
    std::erase_if(m_entries, [this](const auto& item) {
        if (m_frame - item.second.lastUsed <= kFramesKept) return false;
        m_bytes -= item.second.image.Bytes();
        return true;
    });
}

} // namespace engine
