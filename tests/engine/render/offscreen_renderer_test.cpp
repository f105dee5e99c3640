/*
 * Draws small scenes through an OffscreenRenderer and checks the pixels it hands back, so no
 * window is involved. The usual path is BeginFrame, some DrawQuad or DrawTriangles calls,
 * EndFrame, then ReadPixels, whose bytes At picks apart and ExpectNear compares. That order
 * matters, since reading before EndFrame gives an empty vector. The fixture's renderer is 64 by
 * 48, and the tests repeat those numbers as literals. Refused input shows up as a null pointer, an
 * empty result or a log message caught by LogCapture.
 */
#include "engine/render/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// Channels are ints so that differences and tolerances are worked out without byte wraparound, and
// so brace lists of plain numbers convert.
struct Pixel {
    int r, g, b, a;
};

// Rows run from the top with four bytes per pixel, so (16, 16) at width 64 starts at byte (16 * 64
// + 16) * 4 = 4160. Nothing checks the range: the vector must be non-empty and width must be the
// width of the renderer that produced it.
Pixel At(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// The default tolerance of 2 absorbs rounding in blending. Tests that sample a stretched texture
// pass 40, because linear filtering may mix in some of the neighbouring texel. EXPECT is
// non-fatal, so one failure lists every channel that is off.
void ExpectNear(Pixel p, Pixel expected, int tolerance = 2) {
    EXPECT_NEAR(p.r, expected.r, tolerance);
    EXPECT_NEAR(p.g, expected.g, tolerance);
    EXPECT_NEAR(p.b, expected.b, tolerance);
    EXPECT_NEAR(p.a, expected.a, tolerance);
}

// Two triangles covering rect, uv 0..1, one colour.
void DrawQuad(Renderer& renderer, const Texture* texture, Rect r, Color color, Material material = Material::Normal) {
    // Corners go top left, top right, bottom right, bottom left. The index list relies on this
    // order.
    const std::array<Vertex, 4> v{{
        {{r.x, r.y}, color, {0, 0}},
        {{r.x + r.w, r.y}, color, {1, 0}},
        {{r.x + r.w, r.y + r.h}, color, {1, 1}},
        {{r.x, r.y + r.h}, color, {0, 1}},
    }};
    // Both triangles share the diagonal from corner 0 to corner 2, so together they cover the
    // rectangle once. An overlap would blend a translucent colour twice.
    const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(texture, v, i, material);
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
    // m_renderer without checking it for null.
    void SetUp() override {
        m_renderer = OffscreenRenderer::Create(64, 48);
        ASSERT_NE(m_renderer, nullptr);
    }
    std::unique_ptr<OffscreenRenderer> m_renderer;
};

// The quad spans 8 to 24 on both axes. (16, 16) is inside it, while (2, 2) and (30, 16) lie
// outside and must keep the clear colour.
TEST_F(OffscreenRendererTest, SolidQuadCoversItsRectangleOnly) {
    m_renderer->BeginFrame(Color::FromRgba8(10, 20, 30));
    DrawQuad(*m_renderer, nullptr, {8, 8, 16, 16}, Color::FromRgba8(200, 100, 50));
    m_renderer->EndFrame();
    const auto pixels = m_renderer->ReadPixels();
    // Fatal on purpose, because At would index past the end of a shorter vector. The expected size
    // is 64 * 48 * 4 = 12288 bytes.
    ASSERT_EQ(pixels.size(), 64u * 48 * 4);
    ExpectNear(At(pixels, 64, 16, 16), {200, 100, 50, 255});
    ExpectNear(At(pixels, 64, 2, 2), {10, 20, 30, 255});
    ExpectNear(At(pixels, 64, 30, 16), {10, 20, 30, 255});
    EXPECT_EQ(m_renderer->TrianglesThisFrame(), 2);
}

TEST_F(OffscreenRendererTest, TextureIsSampledByUvAndTintedByVertexColour) {
    // 2x2: red, green / blue, white.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Stretched over 32 pixels, the two texels of a row have their centres at pixels 8 and 24. The
    // probes at 4 and 27 lie on the outer side of those centres, where the neighbour contributes
    // least.
    TexturePtr texture = m_renderer->CreateTexture(2, 2, rgba);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    m_renderer->BeginFrame(Color::Black());
    DrawQuad(*m_renderer, texture.get(), {0, 0, 32, 32}, Color::White());
    // The same texture at half brightness. Column 59 is column 27 of this quad, the white texel,
    // so 255 * 0.5 gives about 128.
    DrawQuad(*m_renderer, texture.get(), {32, 0, 32, 32}, Color{0.5f, 0.5f, 0.5f, 1});
    m_renderer->EndFrame();
    const auto pixels = m_renderer->ReadPixels();
    // Texel centres; away from the edges where linear filtering blends.
    ExpectNear(At(pixels, 64, 4, 4), {255, 0, 0, 255}, 40);
    ExpectNear(At(pixels, 64, 27, 4), {0, 255, 0, 255}, 40);
    ExpectNear(At(pixels, 64, 4, 27), {0, 0, 255, 255}, 40);
    ExpectNear(At(pixels, 64, 27, 27), {255, 255, 255, 255}, 40);
    ExpectNear(At(pixels, 64, 59, 27), {128, 128, 128, 255}, 40);
}

TEST_F(OffscreenRendererTest, NearlyAlignedQuadsTileWithoutGapsAndKeepTheirUvOrientation) {
    // Transforms leave rounding noise; slices that meet at a fractional edge must not leave a gap.
    m_renderer->BeginFrame(Color::Black());
    // This quad ends at 0.00003 + 10.39996 = 10.39999 and the next begins at 10.4, so the seam
    // falls inside pixel column 10. A renderer that took the noise literally could leave that
    // column dark or blended.
    DrawQuad(*m_renderer, nullptr, {0.00003f, 0, 10.39996f, 20.00002f}, Color::White());
    DrawQuad(*m_renderer, nullptr, {10.4f, -0.00001f, 9.6f, 20}, Color::White());
    m_renderer->EndFrame();
    auto pixels = m_renderer->ReadPixels();
    // Every column across the seam must be fully white, since a half-covered one would show the
    // black background through.
    for (int x = 0; x < 20; ++x) {
        ExpectNear(At(pixels, 64, x, 10), {255, 255, 255, 255});
    }
    // The second quad ends at 10.4 + 9.6 = 20, so column 20 is the first one outside. Closing the
    // gap must not widen the shape.
    ExpectNear(At(pixels, 64, 20, 10), {0, 0, 0, 255});

    // u running right to left mirrors the texture: red | green becomes green | red.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255};
    TexturePtr texture = m_renderer->CreateTexture(2, 1, rgba);
    m_renderer->BeginFrame(Color::Black());
    const Color white = Color::White();
    // Two corners are off by 0.00001, so the shape is only nearly a rectangle. Whatever
    // straightens it has to keep u falling from 1 on the left to 0 on the right.
    const std::array<Vertex, 4> v{{{{0, 0}, white, {1, 0}},
                                   {{32.00001f, 0}, white, {0, 0}},
                                   {{32, 16}, white, {0, 1}},
                                   {{0, 16.00001f}, white, {1, 1}}}};
    const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
    m_renderer->DrawTriangles(texture.get(), v, i);
    m_renderer->EndFrame();
    pixels = m_renderer->ReadPixels();
    // Pixel 3 has its centre at 3.5, so u is 1 - 3.5 / 32, about 0.89, which lands in the green
    // right half of the texture. Pixel 28 gets about 0.11 and lands in the red half.
    ExpectNear(At(pixels, 64, 3, 8), {0, 255, 0, 255}, 40);
    ExpectNear(At(pixels, 64, 28, 8), {255, 0, 0, 255}, 40);
}

// Red at half alpha over blue 200 gives 255 * 0.5, about 128, for red and 200 * 0.5 = 100 for
// blue. The target's own alpha has to stay 255.
TEST_F(OffscreenRendererTest, AlphaBlendsOverTheBackground) {
    m_renderer->BeginFrame(Color::FromRgba8(0, 0, 200));
    DrawQuad(*m_renderer, nullptr, {0, 0, 64, 48}, Color{1, 0, 0, 0.5f});
    m_renderer->EndFrame();
    ExpectNear(At(m_renderer->ReadPixels(), 64, 10, 10), {128, 0, 100, 255}, 3);
}

// Grey weighs the channels by perceived brightness instead of averaging them: full red gives 255 *
// 0.299, about 76, and full green 255 * 0.587, about 150. A plain average would give 85 for both.
TEST_F(OffscreenRendererTest, GreyMaterialDesaturatesTextureAndTint) {
    std::vector<uint8_t> red(4 * 4 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    TexturePtr texture = m_renderer->CreateTexture(4, 4, red.data());
    m_renderer->BeginFrame(Color::Black());
    DrawQuad(*m_renderer, texture.get(), {0, 0, 32, 32}, Color::White(), Material::Grey);
    // With no texture the vertex colour is all there is, so the tint has to be greyed as well.
    DrawQuad(*m_renderer, nullptr, {32, 0, 32, 32}, Color{0, 1, 0, 1}, Material::Grey);
    // Drawn after the grey quad and from the same texture, so a grey version that replaced the
    // original pixels would show here.
    DrawQuad(*m_renderer, texture.get(), {0, 32, 32, 16}, Color::White());
    m_renderer->EndFrame();
    const auto pixels = m_renderer->ReadPixels();
    ExpectNear(At(pixels, 64, 16, 16), {76, 76, 76, 255});
    ExpectNear(At(pixels, 64, 48, 16), {150, 150, 150, 255});
    // The normal material of the same texture is untouched by the grey copy.
    ExpectNear(At(pixels, 64, 16, 40), {255, 0, 0, 255});
}

// A clip of 10, 10, 20, 20 covers pixels 10 to 29. The probes sit on both sides of those edges: 10
// and 29 are drawn, 9 and 30 are not.
TEST_F(OffscreenRendererTest, ClipLimitsDrawingAndResetsEachFrame) {
    m_renderer->BeginFrame(Color::Black());
    m_renderer->SetClip(Rect{10, 10, 20, 20});
    DrawQuad(*m_renderer, nullptr, {0, 0, 64, 48}, Color::White());
    m_renderer->SetClip(Rect{40, 40, 0, 0}); // empty: nothing
    DrawQuad(*m_renderer, nullptr, {0, 0, 64, 48}, Color{1, 0, 0, 1});
    // nullopt lifts the clip, unlike the empty rectangle above, which blocks everything. The green
    // quad lies outside both earlier clips, so it appears only if the clip is really gone.
    m_renderer->SetClip(std::nullopt);
    DrawQuad(*m_renderer, nullptr, {60, 0, 4, 4}, Color{0, 1, 0, 1});
    m_renderer->EndFrame();
    auto pixels = m_renderer->ReadPixels();
    ExpectNear(At(pixels, 64, 10, 10), {255, 255, 255, 255});
    ExpectNear(At(pixels, 64, 29, 29), {255, 255, 255, 255});
    ExpectNear(At(pixels, 64, 9, 10), {0, 0, 0, 255});
    ExpectNear(At(pixels, 64, 30, 29), {0, 0, 0, 255});
    // Red here would mean that the empty clip was taken for no clip.
    ExpectNear(At(pixels, 64, 45, 45), {0, 0, 0, 255});
    ExpectNear(At(pixels, 64, 62, 2), {0, 255, 0, 255});

    // This frame ends with a clip still set. The next one never calls SetClip, yet its quad must
    // reach (40, 40), far outside that 2 by 2 area.
    m_renderer->BeginFrame(Color::Black());
    m_renderer->SetClip(Rect{10, 10, 2, 2});
    m_renderer->EndFrame();
    m_renderer->BeginFrame(Color::Black());
    DrawQuad(*m_renderer, nullptr, {0, 0, 64, 48}, Color::White());
    m_renderer->EndFrame();
    ExpectNear(At(m_renderer->ReadPixels(), 64, 40, 40), {255, 255, 255, 255});
}

// Each refusal is checked by its result and, for most, by its log message, so log has to exist
// before the first bad call.
TEST_F(OffscreenRendererTest, BadInputIsRefusedWithoutDrawing) {
    LogCapture log;
    EXPECT_EQ(m_renderer->CreateTexture(0, 4, nullptr), nullptr);
    const uint8_t notPng[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(m_renderer->LoadPng(notPng), nullptr);
    // The signature is valid but the data stops after the first chunk's length, so a check of the
    // signature alone would let it through.
    const uint8_t truncatedPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    EXPECT_EQ(m_renderer->LoadPng(truncatedPng), nullptr);
    // A header claiming 100000x100000: refused before anything is decoded.
    const uint8_t hugePng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(m_renderer->LoadPng(hugePng), nullptr);
    EXPECT_TRUE(log.Contains("larger than a texture"));

    m_renderer->BeginFrame(Color::Black());
    const std::array<Vertex, 3> v{{{{0, 0}, Color::White(), {}}, {{64, 0}, Color::White(), {}}, {{0, 48}, Color::White(), {}}}};
    // Three vertices allow indices 0 to 2, so 3 is one past the end. The other list has two
    // indices, which cannot form a triangle.
    const std::array<int, 3> outOfRange{0, 1, 3};
    const std::array<int, 2> partial{0, 1};
    m_renderer->DrawTriangles(nullptr, v, outOfRange);
    m_renderer->DrawTriangles(nullptr, v, partial);
    EXPECT_TRUE(m_renderer->ReadPixels().empty()); // no finished frame while drawing
    m_renderer->EndFrame();
    // (5, 5) lies inside the triangle the three vertices span, so black shows that neither call
    // drew it.
    ExpectNear(At(m_renderer->ReadPixels(), 64, 5, 5), {0, 0, 0, 255});
    EXPECT_TRUE(log.Contains("not a PNG"));
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(log.Contains("while a frame is being drawn"));
}

// The inner scope destroys the renderer first. The texture must still answer Width() and then
// release itself without touching that renderer.
TEST(OffscreenRenderer, TexturesMayOutliveTheirRenderer) {
    TexturePtr texture;
    {
        auto renderer = OffscreenRenderer::Create(4, 4);
        const uint8_t white[] = {255, 255, 255, 255};
        texture = renderer->CreateTexture(1, 1, white);
    }
    EXPECT_EQ(texture->Width(), 1);
    texture.reset(); // must not free through the destroyed renderer
}

// Zero, negative and oversized dimensions are all reported by a null pointer, which callers have
// to check.
TEST(OffscreenRenderer, RefusesImpossibleSizes) {
    LogCapture log;
    EXPECT_EQ(OffscreenRenderer::Create(0, 10), nullptr);
    EXPECT_EQ(OffscreenRenderer::Create(10, -1), nullptr);
    EXPECT_EQ(OffscreenRenderer::Create(100000, 10), nullptr);
}

TEST_F(OffscreenRendererTest, ScreenshotIsAPngOfTheFrameThatLoadsBack) {
    m_renderer->BeginFrame(Color::FromRgba8(0, 128, 255));
    DrawQuad(*m_renderer, nullptr, {0, 0, 32, 48}, Color::FromRgba8(255, 255, 0));
    m_renderer->EndFrame();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
    // Neither folder exists yet, so SaveScreenshot has to create the missing parents itself.
    const auto path = (dir / "shots" / "frame.png").string();
    ASSERT_TRUE(m_renderer->SaveScreenshot(path));

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TexturePtr loaded = m_renderer->LoadPng(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 64);
    EXPECT_EQ(loaded->Height(), 48);
    // Draw it back and compare a pixel on each side.
    m_renderer->BeginFrame(Color::Black());
    // Drawn at its own 64 by 48 size, each texel falls on one pixel, so the default tolerance is
    // enough despite filtering.
    DrawQuad(*m_renderer, loaded.get(), {0, 0, 64, 48}, Color::White());
    m_renderer->EndFrame();
    const auto pixels = m_renderer->ReadPixels();
    ExpectNear(At(pixels, 64, 10, 20), {255, 255, 0, 255});
    ExpectNear(At(pixels, 64, 50, 20), {0, 128, 255, 255});
    std::filesystem::remove_all(dir);

    LogCapture log;
    // /proc accepts no new directories, even from root, so the save fails whoever runs the test.
    EXPECT_FALSE(m_renderer->SaveScreenshot("/proc/no/such/dir/x.png"));
}

} // namespace
} // namespace engine
