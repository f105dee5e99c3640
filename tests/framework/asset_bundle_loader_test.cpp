// The asset loader over bundle files: one file open per group, misses cached until the next
// unload, names kept as given, pictures shown before an unload keep their textures.
#include <gtest/gtest.h>

#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/assets/loader_manager.h"
#include "panel_fixture.h"
#include "tests/support/temp_dir.h"

#include <fstream>

namespace {

engine::BundleSpriteInfo SpriteAt(const char* texture, engine::Rect rect) {
    engine::BundleSpriteInfo info;
    info.texture = texture;
    info.rect = rect;
    return info;
}

class FakeTexture final : public engine::Texture {
public:
    int Width() const override { return 64; }
    int Height() const override { return 64; }
};

// Writes real bundle files to a temporary folder before each test: one for the "Icon" group with
// two sprites on one atlas plus a skeleton, and one for the single item 729001. Only decoding is
// faked.
class AssetBundleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Just the eight-byte PNG signature with no image behind it. That is enough here because
        // the decoder in MakeLoader ignores its input.
        const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        engine::BundleWriter icons;
        icons.AddTexture("atlas", png);
        icons.AddSprite("110003", SpriteAt("atlas", {0, 0, 32, 32}));
        icons.AddSprite("150002", SpriteAt("atlas", {32, 0, 32, 32}));
        icons.AddSkeleton("maker_SkeletonData", R"({"bones": []})");
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its bundles.
        ASSERT_TRUE(icons.WriteFile(folder / "thumb/icon.bytes", error)) << error;
        engine::BundleWriter background;
        background.AddTexture("bg", png);
        background.AddSprite("729001", SpriteAt("bg", {0, 0, 64, 64}));
        ASSERT_TRUE(background.WriteFile(folder / "item/729001.bytes", error)) << error;
    }
    // The decoder counts its calls through this, so the returned loader must not outlive the
    // fixture.
    WQ::AssetBundleLoader MakeLoader() {
        return WQ::AssetBundleLoader(folder.Path(), nullptr, [this](std::span<const uint8_t>) {
            ++decoded;
            return std::make_shared<FakeTexture>();
        });
    }

    test_support::TempDir folder;
    int decoded = 0;
};

TEST_F(AssetBundleLoaderTest, TwoSpritesOfOneGroupOpenItsFileOnceAndShareTheTexture) {
    WQ::AssetBundleLoader loader = MakeLoader();
    engine::SpritePtr first = loader.GetGroupAssetsFromAB("Icon", "110003");
    engine::SpritePtr second = loader.GetGroupAssetsFromAB("Icon", "150002");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(loader.FilesOpened(), 1);
    // One decode for two sprites shows that the texture is kept per bundle and not made anew for
    // each sprite on it.
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(first->texture, second->texture);
    EXPECT_FLOAT_EQ(second->rect.x, 32);
    EXPECT_EQ(loader.GetGroupSkeletonFromAB("Icon", "maker_SkeletonData"), std::optional<std::string>(R"({"bones": []})"));
    // The name exists in the bundle, but as a skeleton. Lookups go by type as well as by name, so
    // asking for a sprite finds nothing.
    EXPECT_EQ(loader.GetGroupAssetsFromAB("Icon", "maker_SkeletonData"), nullptr) << "another type gives nothing";
    EXPECT_EQ(loader.GetGroupAssetsFromAB("Icon", "999999"), nullptr);
    EXPECT_EQ(loader.FilesOpened(), 1) << "a missing name keeps the bundle cached";

    ASSERT_NE(loader.GetABAsset("729001"), nullptr);
    // The item has a bundle file of its own, so this is the second file opened.
    EXPECT_EQ(loader.FilesOpened(), 2);
}

TEST_F(AssetBundleLoaderTest, MissingBundleIsNotRetriedUntilTheNextUnload) {
    WQ::AssetBundleLoader loader = MakeLoader();
    engine::LogCapture log;
    // No bundle was written for this group. The two different names show that the miss is
    // remembered for the group and not for the single asset.
    EXPECT_EQ(loader.GetGroupAssetsFromAB("DressSelectIcon", "1"), nullptr);
    EXPECT_EQ(loader.GetGroupAssetsFromAB("DressSelectIcon", "2"), nullptr);
    // The counter includes attempts that fail, which is what makes a retry visible.
    EXPECT_EQ(loader.FilesOpened(), 1);
    EXPECT_TRUE(log.Entries().empty()) << "a miss is not logged";
    loader.UnloadUnUsedAtlas(false);
    EXPECT_EQ(loader.CachedBundles(), 0u);
    // The result is ignored; the call is made only to see the counter rise, as the unload has
    // cleared the remembered miss.
    loader.GetGroupAssetsFromAB("DressSelectIcon", "1");
    EXPECT_EQ(loader.FilesOpened(), 2);
    // Names cannot leave the packaged folder.
    EXPECT_EQ(loader.GetABAsset("../../etc/passwd"), nullptr);
    // An unchanged count means the name was refused before any attempt to open a file.
    EXPECT_EQ(loader.FilesOpened(), 2);
}

TEST_F(AssetBundleLoaderTest, PicturesShownBeforeAnUnloadKeepTheirTextures) {
    WQ::AssetBundleLoader loader = MakeLoader();
    engine::SpritePtr shown = loader.GetGroupAssetsFromAB("Icon", "110003");
    // Watches the texture without owning it, so it expires as soon as the last real owner lets go.
    // After the unload that owner is the sprite in shown.
    std::weak_ptr<engine::Texture> texture = shown->texture;
    loader.UnloadUnUsedAtlas(false);
    EXPECT_FALSE(texture.expired());
    // The bundle itself is gone from the cache, so asking again opens the file a second time.
    ASSERT_NE(loader.GetGroupAssetsFromAB("Icon", "110003"), nullptr);
    EXPECT_EQ(loader.FilesOpened(), 2);
}

// The same on screen: an image showing a bundle's picture still draws it after the unload that
// every panel destroy runs.
TEST(AssetBundleLoaderScreen, ImageShownBeforeAnUnloadStillDraws) {
    test_support::TempDir folder;
    auto renderer = engine::OffscreenRenderer::Create(64, 64);
    ASSERT_NE(renderer, nullptr);
    // A small green picture as PNG bytes, made by the renderer itself.
    renderer->BeginFrame(engine::Color::FromRgba8(40, 200, 90));
    // Nothing is drawn in this frame, so the saved picture is the clear colour throughout.
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SaveScreenshot((folder / "green.png").string()));
    std::ifstream in(folder / "green.png", std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    engine::BundleWriter icons;
    icons.AddTexture("atlas", png);
    icons.AddSprite("1", SpriteAt("atlas", {0, 0, 64, 64}));
    std::string error;
    ASSERT_TRUE(icons.WriteFile(folder / "thumb/icon.bytes", error)) << error;
    // Decodes for real with the renderer that later draws the picture. The lambda holds a
    // reference to renderer, which is declared earlier and so outlives the loader.
    WQ::AssetBundleLoader loader(folder.Path(), nullptr,
                                 [&](std::span<const uint8_t> bytes) { return renderer->LoadPng(bytes); });

    engine::UiRoot ui(64, 64, nullptr);
    engine::Node* picture = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Picture");
    picture->SetAnchors({0, 0}, {1, 1});
    // From here the image holds the sprite, and the sprite its texture. That chain has to keep the
    // picture alive once the loader drops the bundle.
    picture->AddComponent<engine::Image>()->SetSprite(loader.GetGroupAssetsFromAB("Icon", "1"));
    loader.UnloadUnUsedAtlas(false);
    // Makes sure the bundle has really been dropped; otherwise the draw below would prove nothing.
    ASSERT_EQ(loader.CachedBundles(), 0u);

    ui.Update(1.f / 60);
    ui.Layout();
    renderer->BeginFrame(engine::Color::Black());
    ui.Draw(*renderer);
    renderer->EndFrame();
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    // Row 32, column 32 of a 64 pixel wide image with four bytes per pixel: (2048 + 32) * 4 =
    // 8320.
    const size_t centre = (32 * 64 + 32) * 4;
    // Fatal, because the checks below index into the buffer.
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    // The green clear colour comes back. A lost texture could not give these values over the black
    // background.
    EXPECT_NEAR(pixels[centre], 40, 2);
    EXPECT_NEAR(pixels[centre + 1], 200, 2);
    EXPECT_NEAR(pixels[centre + 2], 90, 2);
}

// Uses the panel fixture, since this unload has to be set off by the panel controller and not by a
// direct call.
class LoaderUnloadTest : public framework_test::PanelTest {};

// The smallest panel that can be opened: the path set in OnInit must match the template registered
// in the test, and the type name is what Close is given.
struct PlainPanel : WQ::PanelBase {
    static constexpr const char* kTypeName = "PlainPanel";
    void OnInit() override { PanelPath = "Test/Plain"; }
};

TEST_F(LoaderUnloadTest, PanelDestroyUnloadsTheLoadersBundles) {
    test_support::TempDir folder;
    engine::BundleWriter icons;
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    icons.AddTexture("atlas", png);
    icons.AddSprite("1", SpriteAt("atlas", {0, 0, 8, 8}));
    std::string error;
    ASSERT_TRUE(icons.WriteFile(folder / "thumb/icon.bytes", error)) << error;
    auto owned = std::make_unique<WQ::AssetBundleLoader>(folder.Path(), nullptr, [](std::span<const uint8_t>) {
        return std::make_shared<FakeTexture>();
    });
    // Ownership moves to the manager in the next step, so this plain pointer is kept for the
    // checks. It must not be used once the manager is reset.
    WQ::AssetBundleLoader* loader = owned.get();
    WQ::LoaderManager::Instance().loader = std::move(owned);
    Template("Test/Plain", R"({"name": "PlainPanel"})");
    // Puts a bundle in the cache first; without it the count of 0 at the end would hold even if
    // closing the panel unloaded nothing.
    loader->GetGroupAssetsFromAB("Icon", "1");
    Controller().Open<PlainPanel>();
    Controller().Close("PlainPanel");
    EXPECT_EQ(loader->CachedBundles(), 0u);
    // Resets the global manager so that this loader, which points at a temporary folder, does not
    // carry over into later tests.
    WQ::LoaderManager::SetInstance(nullptr);
}

} // namespace
