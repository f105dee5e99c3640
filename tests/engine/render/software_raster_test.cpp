// The software backends' own rectangle drawing: blending, bilinear scaling, mirroring, clipping,
// and the cache of prepared images.
#include "engine/render/software_raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Alpha sits in the top byte, then red, green and blue: Argb(255, 0, 0, 200) is 0xFF0000C8.
// Arguments must stay within 0 to 255, since a larger one would spill into the channel above.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// A small drawing target that owns its pixels. Buffer() only points into the vector, so the canvas
// has to outlive any use of it.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    PixelBuffer Buffer() { return {pixels.data(), width, height, width}; }
    // A PixelRect holds left, top, right and bottom, with the last two exclusive. It equals a
    // position and size only because this one starts at 0, 0.
    PixelRect All() const { return {0, 0, width, height}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TEST(SoftwareRaster, FillsBlendStraightAlphaOverWhatIsThere) {
    Canvas canvas(4, 2, Argb(255, 0, 0, 200));
    FillRectangle(canvas.Buffer(), canvas.All(), {0, 0, 2, 2}, {255, 0, 0, 255});
    FillRectangle(canvas.Buffer(), canvas.All(), {2, 0, 4, 1}, {255, 255, 255, 128});
    FillRectangle(canvas.Buffer(), {0, 0, 4, 1}, {2, 1, 4, 2}, {0, 255, 0, 255}); // clipped away
    EXPECT_EQ(canvas.At(1, 1), Argb(255, 255, 0, 0));
    // Half white over blue: 255*128/255 + 200*127/255 for blue, 128 for red and green.
    EXPECT_EQ(canvas.At(3, 0), Argb(255, 128, 128, 128 + 99));
    // The green fill covers row 1 while its clip covers row 0, so they share no pixel and the
    // background stays.
    EXPECT_EQ(canvas.At(3, 1), Argb(255, 0, 0, 200));
}

TEST(SoftwareRaster, ScaledCopiesInterpolateBetweenTexelCentresAndMirror) {
    const uint32_t texels[] = {Argb(255, 0, 0, 0), Argb(255, 200, 0, 0)};
    const ConstPixelBuffer source{texels, 2, 1, 2};
    Canvas canvas(4, 1, 0);
    const PreparedImage wide = PrepareImage(source, {0, 0, 2, 1}, 4, 1, Mirror::None, {});
    BlendImage(canvas.Buffer(), canvas.All(), {0, 0, 4, 1}, wide);
    // Pixel centres at 0.125, 0.375, 0.625, 0.875 of the source: the edges keep their texel.
    EXPECT_EQ(canvas.At(0, 0) >> 16 & 0xFF, 0u);
    // The centre of pixel 1 falls at 0.375 * 2 = 0.75 texels, a quarter of the way from the first
    // texel centre at 0.5 to the second at 1.5, so red is 200 * 0.25 = 50. Pixel 2 is three
    // quarters along and gets 150.
    EXPECT_NEAR(static_cast<int>(canvas.At(1, 0) >> 16 & 0xFF), 50, 2);
    EXPECT_NEAR(static_cast<int>(canvas.At(2, 0) >> 16 & 0xFF), 150, 2);
    EXPECT_EQ(canvas.At(3, 0) >> 16 & 0xFF, 200u);

    // The size is unchanged, so nothing is interpolated and mirroring simply swaps the two texels.
    const PreparedImage mirrored = PrepareImage(source, {0, 0, 2, 1}, 2, 1, Mirror::Horizontal, {255, 255, 255, 255});
    EXPECT_EQ(mirrored.pixels[0], texels[1]);
    EXPECT_EQ(mirrored.pixels[1], texels[0]);
    // A tint scales every channel; colours come out premultiplied by the tinted alpha.
    const PreparedImage tinted = PrepareImage(source, {1, 0, 2, 1}, 1, 1, Mirror::None, {255, 255, 255, 51});
    // The region picks only the second texel. Its red of 200 is scaled by the tinted alpha, 200 *
    // 51 / 255 = 40.
    EXPECT_EQ(tinted.pixels[0], Argb(51, 40, 0, 0));
}

TEST(SoftwareRaster, ClippedCopiesSampleAsTheWholeRectangleWould) {
    std::vector<uint32_t> texels;
    // Red rises by 30 per texel, from 0 to 210, so a copy shifted by even one column gives a
    // different value.
    for (int x = 0; x < 8; ++x) texels.push_back(Argb(255, static_cast<uint32_t>(x * 30), 0, 0));
    const ConstPixelBuffer source{texels.data(), 8, 1, 8};
    const PreparedImage image = PrepareImage(source, {0, 0, 8, 1}, 8, 1, Mirror::None, {});
    Canvas whole(8, 1, 0), clipped(8, 1, 0);
    BlendImage(whole.Buffer(), whole.All(), {0, 0, 8, 1}, image);
    // The clip hides columns but must not move the image: column 3 still shows texel 3, not texel
    // 0.
    BlendImage(clipped.Buffer(), {3, 0, 6, 1}, {0, 0, 8, 1}, image);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(clipped.At(x, 0), x >= 3 && x < 6 ? whole.At(x, 0) : 0u) << x;
    // A rectangle partly off the target is cut at its edge.
    Canvas small(2, 1, 0);
    // The target spans columns -6 to 1, so canvas column 1 receives the eighth and last image
    // column.
    BlendImage(small.Buffer(), small.All(), {-6, 0, 2, 1}, image);
    EXPECT_EQ(small.At(1, 0), texels[7]);
}

TEST(SoftwareRaster, UniformRegionsAreFoundAndPreparedImagesKeptWhileUsed) {
    const uint32_t texels[] = {Argb(255, 1, 2, 3), Argb(255, 1, 2, 3), Argb(255, 9, 9, 9)};
    const ConstPixelBuffer source{texels, 3, 1, 3};
    EXPECT_EQ(UniformColour(source, {0, 0, 2, 1}), Argb(255, 1, 2, 3));
    // The third texel differs, so there is no single colour to report.
    EXPECT_EQ(UniformColour(source, {0, 0, 3, 1}), std::nullopt);

    PreparedImageCache cache;
    PreparedImageCache::Key key;
    key.texture = 7;
    key.region = {0, 0, 3, 1};
    key.width = 30;
    key.height = 10;
    // The address is kept to show that the second Get returns the same entry instead of preparing
    // it again. It must not be used once the entry is dropped below.
    const PreparedImage* first = &cache.Get(key, source);
    EXPECT_EQ(first->width, 30);
    EXPECT_EQ(&cache.Get(key, source), first);
    EXPECT_EQ(cache.Bytes(), 30u * 10 * 4);
    // An entry survives kFramesKept frames without a Get, and the next EndFrame drops it.
    for (int64_t frame = 0; frame < PreparedImageCache::kFramesKept; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 30u * 10 * 4) << "kept for its frames";
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 0u) << "dropped when not drawn for a while";

    // A new image every frame (a fade) past the budget pushes out what no longer shows.
    const int side = 1024;
    // Alpha is part of the key, so each pass adds a new image of 1024 * 1024 * 4 bytes, 4 MiB. All
    // 59 together would take 236 MiB, and the budget must hold after each EndFrame.
    for (uint8_t alpha = 1; alpha < 60; ++alpha) {
        key.width = key.height = side;
        key.tint.a = alpha;
        EXPECT_EQ(cache.Get(key, source).width, side);
        cache.EndFrame();
        EXPECT_LE(cache.Bytes(), PreparedImageCache::kByteBudget);
    }
    // Making room must not simply empty the cache, as the latest image was drawn in the frame just
    // ended.
    EXPECT_GT(cache.Bytes(), 0u);
}

} // namespace
} // namespace engine
