/*
 * Tests how a sprite library takes sprites out of bundles and uploads their textures through an
 * offscreen renderer. The fixture renders a real PNG, and the tests pack it, or a picture that
 * cannot be decoded, with BundleWriter before loading the result. A LogCapture is made before each
 * load, because the messages for dropped sprites and failed files are part of what is checked.
 */
#include "engine/assets/sprite_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"

namespace engine {
namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer = OffscreenRenderer::Create(64, 32);
        ASSERT_NE(m_renderer, nullptr);
        m_dir = std::filesystem::temp_directory_path() / ("sprite_library_test_" + std::to_string(::getpid()));
        // A 64x32 PNG: red left half, blue right half.
        m_renderer->BeginFrame(Color{0, 0, 1, 1});
        // The quad covers x from 0 to 32 of the 64 wide target, so the blue clear colour stays
        // visible to its right.
        const std::array<Vertex, 4> v{{{{0, 0}, Color{1, 0, 0, 1}, {}},
                                       {{32, 0}, Color{1, 0, 0, 1}, {}},
                                       {{32, 32}, Color{1, 0, 0, 1}, {}},
                                       {{0, 32}, Color{1, 0, 0, 1}, {}}}};
        const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
        m_renderer->DrawTriangles(nullptr, v, i);
        m_renderer->EndFrame();
        // Nothing has created the folder yet, so this relies on SaveScreenshot making it.
        ASSERT_TRUE(m_renderer->SaveScreenshot((m_dir / "atlas.png").string()));
        std::ifstream file(m_dir / "atlas.png", std::ios::binary);
        m_png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Names the texture "atlas", so a test has to add its texture under that name. The pivot and
    // border are the values the first test expects back after loading.
    BundleSpriteInfo Region(Rect rect) {
        BundleSpriteInfo info;
        info.texture = "atlas";
        info.rect = rect;
        info.pivot = {0.5f, 0};
        info.border = {4, 4, 4, 4};
        return info;
    }

    // The library is given this renderer by reference; as a fixture member it outlives the
    // libraries local to the tests.
    std::unique_ptr<OffscreenRenderer> m_renderer;
    std::filesystem::path m_dir;
    std::vector<uint8_t> m_png;
};

TEST_F(SpriteLibraryTest, BundleSpritesShareOneTextureWithTheirRegions) {
    BundleWriter writer;
    writer.AddTexture("atlas", m_png);
    writer.AddSprite("red", Region({0, 0, 32, 32}));
    // Ends at 32 + 32 = 64, exactly the texture width, which is still inside.
    writer.AddSprite("blue", Region({32, 0, 32, 32}));
    // Ends at 40 + 32 = 72, past the width of 64, so this sprite alone is dropped and the count
    // stays at two.
    writer.AddSprite("outside", Region({40, 0, 32, 32}));
    std::string error;
    ASSERT_TRUE(writer.WriteFile(m_dir / "ui" / "common.bytes", error));

    LogCapture log;
    SpriteLibrary library(*m_renderer);
    ASSERT_TRUE(library.AddBundleFile(m_dir / "ui" / "common.bytes"));
    EXPECT_EQ(library.Count(), 2u);
    SpritePtr red = library.FindSprite("red");
    SpritePtr blue = library.FindSprite("blue");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    // Comparing pointers shows that the picture was uploaded once and not once per sprite.
    EXPECT_EQ(red->texture, blue->texture);
    EXPECT_EQ(red->texture->Width(), 64);
    EXPECT_EQ(blue->rect, (Rect{32, 0, 32, 32}));
    EXPECT_EQ(blue->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(blue->border.right, 4);
    EXPECT_EQ(library.FindSprite("outside"), nullptr);
    EXPECT_TRUE(log.Contains("\"outside\" lies outside its texture"));
    // A texture's name does not become a sprite's name.
    EXPECT_EQ(library.FindSprite("atlas"), nullptr);

    SpriteSource& source = library;
    EXPECT_EQ(source.FindSprite("red"), red);
}

TEST_F(SpriteLibraryTest, DamagedBundleLeavesTheLibraryAsItWas) {
    BundleWriter writer;
    writer.AddTexture("atlas", m_png);
    writer.AddSprite("red", Region({0, 0, 32, 32}));
    std::vector<uint8_t> bytes = writer.Finish();
    // Cutting the tail damages the file while its beginning stays intact, so the loader has to
    // notice the missing end and add nothing.
    bytes.resize(bytes.size() - 10);
    std::filesystem::create_directories(m_dir);
    std::ofstream(m_dir / "cut.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    LogCapture log;
    SpriteLibrary library(*m_renderer);
    EXPECT_FALSE(library.AddBundleFile(m_dir / "cut.bytes"));
    EXPECT_FALSE(library.AddBundleFile(m_dir / "missing.bytes"));
    EXPECT_EQ(library.Count(), 0u);
    EXPECT_TRUE(log.Contains("cut.bytes"));
    EXPECT_TRUE(log.Contains("missing.bytes: no such file"));
}

TEST_F(SpriteLibraryTest, UndecodableTextureSkipsItsSprites) {
    BundleWriter writer;
    // The eight PNG signature bytes followed by two zeros: it starts like a picture but holds no
    // image. Parsing the bundle still succeeds, and the failure shows only when the library
    // decodes the texture.
    writer.AddTexture("atlas", std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0});
    writer.AddSprite("red", Region({0, 0, 32, 32}));
    const BundleResult bundle = Bundle::Parse(writer.Finish(), "bad.bytes");
    ASSERT_TRUE(bundle.Ok());
    LogCapture log;
    SpriteLibrary library(*m_renderer);
    EXPECT_EQ(library.AddBundle(*bundle.bundle), 0);
    EXPECT_TRUE(log.Contains("bad.bytes: texture \"atlas\" does not decode"));
}

} // namespace
} // namespace engine
