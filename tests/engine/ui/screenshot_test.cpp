// The UI drawn by the real offscreen renderer: image colours, text ink (Latin and Chinese) and
// masks, read back as pixels and written as a PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/reference_picture.h"

namespace engine {
namespace {

// Half of 1920x1080 in each direction, so one canvas unit covers half a pixel in these tests.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Rgba {
    int r, g, b, a;
};

// Tests build nodes, call Render and then examine the pixels. The pixel helpers read the last
// frame taken, so they have nothing to read before the first Render.
class ScreenshotTest : public ::testing::Test {
protected:
    // Built in order of dependence: the rasterizer needs the renderer, the UI needs the
    // rasterizer, and the library needs the rasterizer and the sprites.
    void SetUp() override {
        renderer = OffscreenRenderer::Create(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_unique<SdlTextRasterizer>(*renderer);
        ui = std::make_unique<UiRoot>(kWidth, kHeight, fonts.get());
        library = std::make_unique<TemplateLibrary>(DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, fonts.get());
    }
    void Render() {
        ui->Update(1.f / 60);
        ui->Layout();
        renderer->BeginFrame(Color::Black());
        ui->Draw(*renderer);
        renderer->EndFrame();
        // Replaces the previous frame, so a test that renders twice has to take its measurements
        // of the first frame before the second.
        pixels = renderer->ReadPixels();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    }
    // The frame equals its reference picture in fixtures/pictures within a small tolerance.
    void ExpectReference(const std::string& name) const {
        const ::test::PictureDifference difference = ::test::CompareWithReference(
            pixels, kWidth, kHeight, std::filesystem::path(DRESSUP_TEST_DIR) / "engine/ui/fixtures/pictures" / name, 3);
        // Checked apart from the pixel count, so a picture that could not be loaded is reported
        // with its own problem text.
        EXPECT_TRUE(difference.loaded) << difference.problem;
        EXPECT_EQ(difference.differingPixels, 0) << name << ": " << difference.Describe();
    }
    // Rows run from the top, four bytes to a pixel: (10, 2) starts at (2 * 960 + 10) * 4 = 7720.
    // The point must lie inside the frame.
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Rgba AtCentre(const Node& node) const {
        const Vec2 c = ui->ScreenCentre(node);
        return At(static_cast<int>(c.x), static_cast<int>(c.y));
    }
    // Pixels inside a screen rectangle whose red channel is below the threshold (dark ink on white).
    int DarkPixels(Rect r, int threshold = 128) const {
        int count = 0;
        // Clipped to the frame, which keeps At in range for rectangles that reach past an edge;
        // the right and bottom edges are exclusive.
        for (int y = std::max(0, int(r.y)); y < std::min(kHeight, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(kWidth, int(r.x + r.w)); ++x)
                count += At(x, y).r < threshold ? 1 : 0;
        return count;
    }
    // Position and size are in canvas units, not pixels: a size of 300x200 shows as 150x100 on
    // this screen.
    Node* AddImage(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color) {
        Node* n = parent.CreateChild(name);
        n->SetAnchoredPosition(pos);
        n->SetSizeDelta(size);
        n->AddComponent<Image>()->SetColor(color);
        return n;
    }

    // Members are destroyed from the bottom up, so the library goes before the sprites it points
    // to, the UI before the fonts and the fonts before the renderer.
    std::unique_ptr<OffscreenRenderer> renderer;
    std::unique_ptr<SdlTextRasterizer> fonts;
    std::unique_ptr<UiRoot> ui;
    test::MapSprites sprites;
    std::unique_ptr<TemplateLibrary> library;
    std::vector<uint8_t> pixels;
};

// Compares red, green and blue within 2 steps each; the alpha passed in is not looked at.
void ExpectColor(Rgba actual, Rgba expected) {
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

TEST_F(ScreenshotTest, ImagesShowTheirColourAndTextLeavesInk) {
    Node& canvas = ui->GetCanvas(CanvasLayer::Canvas);
    Node* red = AddImage(canvas, "Red", {-500, 200}, {300, 200}, Color::FromRgba8(230, 40, 40));
    Node* rotated = AddImage(canvas, "Turned", {500, 200}, {300, 100}, Color::FromRgba8(40, 40, 230));
    rotated->SetRotation(90);
    Node* panel = AddImage(canvas, "Panel", {0, -150}, {1200, 300}, Color::White());
    Node* label = panel->CreateChild("Label");
    label->SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched over the panel, the size is relative to it: 1200x300 less 40 each
    // way gives 1160x260 units.
    label->SetSizeDelta({-40, -40});
    auto* text = label->AddComponent<Text>("Hello 你好");
    text->SetFontSize(96);
    text->SetColor(Color::Black());
    text->SetAlignment(TextAlignment::MiddleLeft);
    Render();
    ExpectReference("colours_and_text.png");

    ExpectColor(AtCentre(*red), {230, 40, 40, 255});
    ExpectColor(AtCentre(*rotated), {40, 40, 230, 255});
    // Rotated by 90 degrees: 100 units wide on screen (50 px at half scale), 150 px tall.
    const Vec2 c = ui->ScreenCentre(*rotated);
    ExpectColor(At(int(c.x), int(c.y) + 70), {40, 40, 230, 255});
    // Both probes tell turned from unturned. 70 px down is inside the turned half-height of 75 but
    // outside the unturned 25; 30 px across is outside the turned half-width of 25 but inside the
    // unturned 75.
    ExpectColor(At(int(c.x) + 30, int(c.y)), {0, 0, 0, 255});

    const Rect labelRect = ui->ScreenRect(*label);
    EXPECT_GT(DarkPixels(labelRect), 200);
    // Ink stays inside the label; the white panel shows around it.
    const Rect panelRect = ui->ScreenRect(*panel);
    // The strip between the panel's top and the label's, one pixel short so that a rounded label
    // edge does not count.
    EXPECT_EQ(DarkPixels({panelRect.x, panelRect.y, panelRect.w, labelRect.y - panelRect.y - 1}), 0);
    // The Chinese characters render too: ink to the right of the Latin word.
    const float latin = text->MeasurePrefix(text->Lines()[0], 6) * ui->GetCanvasComponent(CanvasLayer::Canvas).ScaleFactor();
    // The prefix of 6 is "Hello " with its space, measured in canvas units and scaled to pixels.
    // Left alignment makes the label's left edge the start of that width.
    EXPECT_GT(DarkPixels({labelRect.x + latin, labelRect.y, labelRect.w - latin, labelRect.h}), 50);

    // The process id keeps test processes running side by side from writing over each other's
    // file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("ui_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // Starts as zeros, so a file that is too short fails the checks below instead of comparing
    // leftover memory.
    std::vector<unsigned char> header(24);
    in.read(reinterpret_cast<char*>(header.data()), 24);
    // PNG stores width at byte 16 and height at byte 20, highest byte first: 960 is 0, 0, 3, 192,
    // and 3 * 256 + 192 = 960.
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, MaskHidesCellsOutsideTheViewport) {
    Node* list = library->Instantiate("Test/ScrollList", ui->GetCanvas(CanvasLayer::Canvas));
    ASSERT_NE(list, nullptr);
    Node* content = list->Find("Viewport/Content");
    // Instances of one template would share a name, so each is numbered for the lookups by name
    // below.
    for (int i = 0; i < 50; ++i) library->Instantiate("Test/Cell", *content)->SetName("Cell" + std::to_string(i));
    Render();
    ExpectReference("masked_list.png");
    const Rect viewport = ui->ScreenRect(*list->Find("Viewport"));
    // A visible cell is red; where cell 5 lies, below the viewport, the green node behind shows.
    ExpectColor(AtCentre(*content->Find("Cell0")), {255, 0, 0, 255});
    const Vec2 hidden = ui->ScreenCentre(*content->Find("Cell5"));
    // Makes sure cell 5 really lies below the viewport; otherwise the green check would prove
    // nothing about the mask.
    ASSERT_GT(hidden.y, viewport.y + viewport.h);
    ExpectColor(At(int(hidden.x), int(hidden.y)), {0, 255, 0, 255});
    // Just above the viewport, where nothing but cells could reach, stays black.
    ExpectColor(At(int(hidden.x), int(viewport.y) - 3), {0, 0, 0, 255});
}

TEST_F(ScreenshotTest, TypedChineseTextRendersInTheInputField) {
    Node* node = library->Instantiate("Test/NameInput", ui->GetCanvas(CanvasLayer::Canvas));
    ASSERT_NE(node, nullptr);
    node->SetLocalScale(2);
    auto* field = node->GetComponent<InputField>();
    const Rect textRect = ui->ScreenRect(*node->Find("Text"));
    Render();
    // The threshold is raised from 128 to 200 so that grey lighter than mid-grey still counts as
    // ink.
    const int placeholderInk = DarkPixels(textRect, 200);
    EXPECT_GT(placeholderInk, 0); // the grey placeholder shows while empty
    // The tap comes before the text event, so that the field is the one being edited when the text
    // arrives.
    ui->TapNode(*node);
    ui->HandleInput(TextEvent{"你好"});
    Render();
    EXPECT_EQ(field->GetText(), "你好");
    EXPECT_FALSE(node->Find("Placeholder")->ActiveSelf());
    // Back at the default threshold of 128, so the typed text has to leave properly dark ink.
    EXPECT_GT(DarkPixels(textRect), 50);
}

} // namespace
} // namespace engine
