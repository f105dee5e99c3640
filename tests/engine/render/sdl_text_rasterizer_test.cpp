/*
 * Checks text rendering by measuring lines, drawing them through a real OffscreenRenderer and
 * counting the bright pixels, and checks the font file search that goes with it. The fixture pairs
 * one renderer with one SdlTextRasterizer that makes its textures there. Its tests need the real
 * fonts on the machine, while the last two tests use folders of their own and run without them.
 * Comparisons are mostly bounds instead of exact pixels, since glyph shapes depend on the
 * installed fonts.
 */
#include "engine/render/sdl_text_rasterizer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/font_locator.h"
#include "engine/render/offscreen_renderer.h"

namespace engine {
namespace {

// InkInColumns repeats the 400 by 100 canvas size as literals, so a change in SetUp has to be made
// there too.
class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer = OffscreenRenderer::Create(400, 100);
        ASSERT_NE(m_renderer, nullptr);
        m_text = std::make_unique<SdlTextRasterizer>(*m_renderer);
    }
    // Draws the image at (0, 0) in white on black and returns how many pixels in columns
    // [x0, x1) got ink.
    int InkInColumns(const TextImage& image, int x0, int x1) {
        // Runs a whole frame of its own, so it must not be called between another BeginFrame and
        // EndFrame. The image is drawn at its own size, one texel to a pixel, and whatever exceeds
        // the canvas is not counted.
        m_renderer->BeginFrame(Color::Black());
        const float w = static_cast<float>(image.width);
        const float h = static_cast<float>(image.height);
        const std::array<Vertex, 4> v{{{{0, 0}, Color::White(), {0, 0}},
                                       {{w, 0}, Color::White(), {1, 0}},
                                       {{w, h}, Color::White(), {1, 1}},
                                       {{0, h}, Color::White(), {0, 1}}}};
        const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
        m_renderer->DrawTriangles(image.texture.get(), v, i);
        m_renderer->EndFrame();
        const auto pixels = m_renderer->ReadPixels();
        int ink = 0;
        for (int y = 0; y < 100; ++y) {
            // The second bound keeps x inside the row. Without it a line wider than 400 would go
            // on counting in the row below.
            for (int x = x0; x < x1 && x < 400; ++x) {
                // White on black gives equal channels, so red alone is enough. The threshold of
                // 128 leaves out the faint rim of antialiased glyphs.
                ink += pixels[(static_cast<size_t>(y) * 400 + x) * 4] > 128 ? 1 : 0;
            }
        }
        return ink;
    }
    // Members are destroyed in reverse order, so the rasterizer goes before the renderer it was
    // built on. Keep this one declared first.
    std::unique_ptr<OffscreenRenderer> m_renderer;
    std::unique_ptr<SdlTextRasterizer> m_text;
};

TEST_F(TextRasterizerTest, InstalledFacesAreFound) {
    EXPECT_TRUE(m_text->HasFont("Rounded"));
    EXPECT_TRUE(m_text->HasFont("Rounded-Bold"));
    EXPECT_TRUE(m_text->HasFont("CJK"));
    EXPECT_FALSE(m_text->HasFont("rounded")); // names are exact
}

TEST_F(TextRasterizerTest, LatinLineRendersInkMatchingItsMeasure) {
    const TextImage image = m_text->RenderLine("Rounded", 32, "Hello");
    ASSERT_NE(image.texture, nullptr);
    // The measure is a float and the image width a whole number, so the comparison drops the
    // fraction.
    EXPECT_EQ(image.width, static_cast<int>(m_text->MeasureWidth("Rounded", 32, "Hello")));
    EXPECT_GT(image.width, 40);
    EXPECT_GT(image.ascent, 0);
    // The baseline has to lie inside the image, with room below it for descenders.
    EXPECT_LT(image.ascent, image.height);
    EXPECT_GE(m_text->LineHeight("Rounded", 32), image.height - 1);
    EXPECT_GT(InkInColumns(image, 0, image.width), 100);
    // Twice the font size should give about twice the width. The factor 1.8 leaves room for
    // rounding of glyph advances at each size.
    EXPECT_GT(m_text->MeasureWidth("Rounded", 64, "Hello"), 1.8f * image.width);
}

TEST_F(TextRasterizerTest, MixedEnglishAndChineseTakesCjkGlyphsFromTheFallback) {
    // The trailing space is part of the measure, so what remains of the mixed line is just the two
    // Chinese glyphs. At size 32 they take about 64 pixels, and the bound of 50 leaves some slack.
    const float latin = m_text->MeasureWidth("Rounded", 32, "Hi ");
    const TextImage mixed = m_text->RenderLine("Rounded", 32, "Hi 你好");
    ASSERT_NE(mixed.texture, nullptr);
    EXPECT_EQ(mixed.width, static_cast<int>(m_text->MeasureWidth("Rounded", 32, "Hi 你好")));
    // Two CJK glyphs are about one em each.
    EXPECT_GT(mixed.width - latin, 50);
    // The CJK part has ink (a missing glyph would draw nothing or a thin box).
    EXPECT_GT(InkInColumns(mixed, static_cast<int>(latin) + 2, mixed.width), 150);
}

// Equal texture pointers show that the second call reused the first result. The other three calls
// each change one part of the key and must get a texture of their own, even for a size only one
// step away.
TEST_F(TextRasterizerTest, LinesAreCachedByFontSizeAndText) {
    const TextImage a = m_text->RenderLine("Rounded", 20, "Play");
    EXPECT_EQ(m_text->RenderLine("Rounded", 20, "Play").texture, a.texture);
    EXPECT_NE(m_text->RenderLine("Rounded", 21, "Play").texture, a.texture);
    EXPECT_NE(m_text->RenderLine("Rounded-Bold", 20, "Play").texture, a.texture);
    EXPECT_NE(m_text->RenderLine("Rounded", 20, "Plays").texture, a.texture);
}

TEST_F(TextRasterizerTest, OddInputIsSafe) {
    LogCapture log;
    // Empty text is not an error: no texture and no width, but a usable height.
    const TextImage empty = m_text->RenderLine("Rounded", 20, "");
    EXPECT_EQ(empty.texture, nullptr);
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(empty.height, 0); // a caret still has a height
    EXPECT_EQ(m_text->MeasureWidth("Rounded", 20, ""), 0);

    // Unknown font: the default face, logged once.
    EXPECT_EQ(m_text->MeasureWidth("NoSuchFont", 20, "abc"), m_text->MeasureWidth("Rounded", 20, "abc"));
    // The second use of the unknown name, this time through RenderLine. The warning count must
    // stay at one, or a line drawn each frame would flood the log.
    m_text->RenderLine("NoSuchFont", 20, "abc");
    EXPECT_EQ(log.Count("NoSuchFont"), 1);

    // Malformed UTF-8, embedded NUL, sizes out of range: an image, no crash.
    EXPECT_NE(m_text->RenderLine("Rounded", 20, std::string_view("a\xff\xc3(b\0c\xe4\xbd", 9)).texture, nullptr);
    // Neither size can be used as given, yet both must still yield a texture, not a null one.
    EXPECT_NE(m_text->RenderLine("Rounded", 0, "x").texture, nullptr);
    EXPECT_NE(m_text->RenderLine("Rounded", 100000, "x").texture, nullptr);
}

// The relative path is tried first, then the bare file name anywhere below the folders.
TEST(FontLocator, FindsFontsByPathThenByFileNameInTheGivenFolders) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("font_locator_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "a" / "truetype" / "comfortaa");
    fs::create_directories(dir / "b" / "elsewhere" / "deep");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // search. Its content is no font, which is enough because only names are compared.
    std::ofstream(dir / "a" / "truetype" / "comfortaa" / "Comfortaa-Regular.ttf") << "x";
    std::ofstream(dir / "b" / "elsewhere" / "deep" / "wqy-microhei.ttc") << "x";
    // The first folder does not exist and must be skipped without ending the search.
    const std::vector<fs::path> folders{dir / "missing", dir / "a", dir / "b"};
    EXPECT_EQ(FindFontFile("truetype/comfortaa/Comfortaa-Regular.ttf", folders),
              dir / "a" / "truetype" / "comfortaa" / "Comfortaa-Regular.ttf");
    // No folder holds truetype/wqy, so the match comes from the file name alone, two levels down
    // in b.
    EXPECT_EQ(FindFontFile("truetype/wqy/wqy-microhei.ttc", folders), dir / "b" / "elsewhere" / "deep" / "wqy-microhei.ttc");
    // The Regular face in the same folder must not stand in for the missing Bold.
    EXPECT_EQ(FindFontFile("truetype/comfortaa/Comfortaa-Bold.ttf", folders), std::nullopt);
    fs::remove_all(dir);
}

TEST(SdlTextRasterizer, MissingFontsAreReportedWithTheirPackageAndDrawNothing) {
    auto renderer = OffscreenRenderer::Create(16, 16);
    // Must come before the rasterizer, whose constructor already reports the missing packages.
    LogCapture log;
    // The second argument replaces the usual font folders, so the result does not depend on what
    // the machine has installed.
    SdlTextRasterizer text(*renderer, {std::filesystem::temp_directory_path() / "no-fonts-here"});
    EXPECT_FALSE(text.HasFont("Rounded"));
    EXPECT_TRUE(text.FontNames().empty());
    EXPECT_TRUE(log.Contains("fonts-comfortaa"));
    EXPECT_TRUE(log.Contains("fonts-wqy-microhei"));
    const TextImage image = text.RenderLine("Rounded", 20, "Hello 你好");
    EXPECT_EQ(image.texture, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(text.MeasureWidth("Rounded", 20, "Hello"), 0);
    // Without any face even the line height is 0, unlike empty text in a known font, so layout
    // code must cope with lines of no height.
    EXPECT_EQ(text.LineHeight("Rounded", 20), 0);
    EXPECT_TRUE(log.Contains("no font is installed"));
}

} // namespace
} // namespace engine
