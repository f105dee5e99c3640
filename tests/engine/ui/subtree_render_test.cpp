// Drawing a subtree alone into an offscreen image: the same pixels as on screen, wherever the
// subtree sits, whatever masks and siblings surround it, at any scale.
#include "engine/ui/subtree_render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_root.h"

namespace engine {
namespace {

class SubtreeRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = OffscreenRenderer::Create(1920, 1080);
        ASSERT_NE(screen, nullptr);
        // A 16x16 picture in four colours (red, green; blue, half-clear yellow), made on the
        // screen's renderer as the game's sprites are.
        std::vector<uint8_t> texels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int quadrant = (y < 8 ? 0 : 2) + (x < 8 ? 0 : 1);
                const std::array<uint8_t, 4> colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 128}};
                texels.insert(texels.end(), colours[quadrant].begin(), colours[quadrant].end());
            }
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = screen->CreateTexture(16, 16, texels.data());
        sprite->rect = {0, 0, 16, 16};
        picture = sprite;

        Node& canvas = ui.GetCanvas(CanvasLayer::Canvas);
        viewport = canvas.CreateChild("Viewport");
        viewport->SetSizeDelta({100, 100});
        viewport->AddComponent<RectMask>();
        content = viewport->CreateChild("Content");
        content->SetSizeDelta({300, 200});
        Add(*content, "Back", {0, 0}, {300, 200}, nullptr, {0.2f, 0.3f, 0.9f, 1});
        Add(*content, "Picture", {-100, 40}, {80, 80}, picture, Color::White());
        Image* turned = Add(*content, "Turned", {20, -30}, {90, 50}, picture, Color::White());
        turned->GetNode().SetRotation(30);
        Image* grey = Add(*content, "Grey", {110, 50}, {60, 60}, picture, Color::White());
        grey->SetMaterial("BtnGrayMat");
        grey->MaterialInstance().SetFloat(UiMaterial::kGreyAmount, 0.5f);
        other = Add(canvas, "Other", {0, 0}, {400, 400}, nullptr, {1, 1, 1, 1});
    }
    Image* Add(Node& parent, const std::string& name, Vec2 position, Vec2 size, SpritePtr sprite, Color color) {
        Node* node = parent.CreateChild(name);
        node->SetAnchoredPosition(position);
        node->SetSizeDelta(size);
        auto* image = node->AddComponent<Image>(std::move(sprite));
        image->SetColor(color);
        return image;
    }
    // The content's pixels as the screen shows them, mask and sibling out of the way.
    PixelImage OnScreen() {
        viewport->GetComponent<RectMask>()->SetEnabled(false);
        other->GetNode().SetActive(false);
        ui.Layout();
        screen->BeginFrame(Color::Clear());
        ui.Draw(*screen);
        screen->EndFrame();
        viewport->GetComponent<RectMask>()->SetEnabled(true);
        other->GetNode().SetActive(true);
        const Rect r = ui.ScreenRect(*content);
        const std::vector<uint8_t> frame = screen->ReadPixels();
        PixelImage image{static_cast<int>(r.w), static_cast<int>(r.h), 4, {}};
        for (int y = 0; y < image.height; ++y) {
            const auto row = frame.begin() + ((static_cast<std::ptrdiff_t>(r.y) + y) * 1920 + static_cast<std::ptrdiff_t>(r.x)) * 4;
            image.pixels.insert(image.pixels.end(), row, row + image.width * 4);
        }
        return image;
    }

    UiRoot ui{1920, 1080, nullptr};
    std::unique_ptr<OffscreenRenderer> screen;
    SpritePtr picture;
    Node* viewport = nullptr;
    Node* content = nullptr;
    Image* other = nullptr;
};

SubtreeView View(int width, int height, float scale, std::optional<Vec2> topLeft = std::nullopt) {
    SubtreeView view;
    view.width = width;
    view.height = height;
    view.scale = scale;
    view.topLeft = topLeft;
    return view;
}

int MaxDifference(const PixelImage& a, const PixelImage& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

TEST_F(SubtreeRenderTest, MatchesTheScreenWhereverTheSubtreeSits) {
    const PixelImage expected = OnScreen();
    ASSERT_EQ(expected.width, 300);
    ASSERT_EQ(expected.height, 200);

    const SubtreeView view = View(300, 200, 1);
    const PixelImage centred = RenderSubtree(*content, view);
    ASSERT_EQ(centred.width, 300);
    ASSERT_EQ(centred.channels, 4);
    EXPECT_LE(MaxDifference(centred, expected), 1);

    // Past the screen's bottom-right corner, under its mask and a covering sibling: the same image.
    content->SetAnchoredPosition({1000, -560});
    ui.Layout();
    const PixelImage offScreen = RenderSubtree(*content, view);
    EXPECT_LE(MaxDifference(offScreen, expected), 1);

    // An inactive subtree is drawn all the same, and stays inactive; a kept renderer draws the
    // same after a capture of another size.
    content->SetActive(false);
    SubtreeRenderer kept;
    EXPECT_EQ(kept.Render(*content, View(30, 20, 1)).width, 30);
    EXPECT_LE(MaxDifference(kept.Render(*content, view), expected), 1);
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(SubtreeRenderTest, ScaleAndTopLeftPlaceTheImage) {
    // Twice the size: the back colour fills the corners, the picture's red texel lands doubled.
    const PixelImage big = RenderSubtree(*content, View(600, 400, 2));
    ASSERT_EQ(big.width, 600);
    const auto at = [](const PixelImage& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return std::array<int, 4>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    };
    EXPECT_EQ(at(big, 2, 2), (std::array<int, 4>{51, 77, 230, 255}));
    EXPECT_EQ(at(big, 599, 399), (std::array<int, 4>{51, 77, 230, 255}));
    // "Picture" spans x 10..90 and y 20..100 from the content's top-left corner; its top-left texel
    // is red.
    EXPECT_EQ(at(big, 2 * 12, 2 * 22), (std::array<int, 4>{255, 0, 0, 255}));

    // A window onto part of the node: the top-left point moves the picture to the image's corner.
    const SubtreeView window = View(40, 40, 1, Vec2{-140, 80}); // the picture's corner
    const PixelImage part = RenderSubtree(*content, window);
    EXPECT_EQ(at(part, 1, 1), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(SubtreeRenderTest, PngBytesDecodeToTheImageAndBadSizesFail) {
    const SubtreeView view = View(300, 200, 1);
    const std::vector<uint8_t> png = RenderSubtreePng(*content, view);
    const PngDecode decoded = DecodePng(png);
    ASSERT_TRUE(decoded) << decoded.error;
    // Kept for a person to look at.
    if (const char* keep = std::getenv("DRESSUP_KEEP_SHOTS")) std::ofstream(keep, std::ios::binary).write(
        reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_EQ(decoded.image.pixels, RenderSubtree(*content, view).pixels);

    LogCapture log;
    EXPECT_TRUE(RenderSubtree(*content, View(0, 10, 1)).Empty());
    EXPECT_TRUE(RenderSubtree(*content, View(20000, 10, 1)).Empty());
    EXPECT_TRUE(RenderSubtreePng(*content, View(10, 10, 0)).empty());
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(log.Contains("must be positive"));
}

} // namespace
} // namespace engine
