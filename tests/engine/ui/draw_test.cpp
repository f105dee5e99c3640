// What UiRoot::Draw hands the renderer: order, geometry, clipping, tint, alpha and material.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effect.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Draws small node trees into a recording renderer and checks the calls it received. At 1920 by
// 1080 one UI unit is one pixel, which lets the tests compare sizes directly. The last part of the
// text test changes the screen size and with it the scale.
class DrawTest : public ::testing::Test {
protected:
    test::RecordingRenderer renderer{1920, 1080};
    test::FakeRasterizer fonts;
    test::MapSprites sprites;
    // Takes the address of fonts, so fonts must be declared above it and outlive it.
    UiRoot ui{1920, 1080, &fonts};

    // The position is an offset from the parent's centre with y up, while draw calls are in pixels
    // with y down. On the full canvas {0, 50} therefore puts the image's centre at pixel y 540 -
    // 50 = 490.
    Image* AddImage(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color = Color::White()) {
        Node* n = parent.CreateChild(name);
        n->SetAnchoredPosition(pos);
        n->SetSizeDelta(size);
        auto* image = n->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Layout comes before Draw so that changes made to the nodes since the last frame reach the
    // geometry. The renderer's list holds the calls of the latest frame, so indexes start at 0
    // again after each Frame.
    void Frame() {
        ui.Layout();
        renderer.BeginFrame(Color::Black());
        ui.Draw(renderer);
        renderer.EndFrame();
    }
};

// Compares each side by itself, so a failure shows which one is off.
void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 0.01f);
    EXPECT_NEAR(r.y, expected.y, 0.01f);
    EXPECT_NEAR(r.w, expected.w, 0.01f);
    EXPECT_NEAR(r.h, expected.h, 0.01f);
}

TEST_F(DrawTest, CanvasesAndSiblingsDrawInOrderAsQuadsInPixels) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Created first but drawn last: the order of the canvases comes before the order of creation.
    AddImage(ui.GetCanvas(CanvasLayer::CanvasTips), "Tip", {0, 0}, {10, 10}, blue);
    Image* a = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "A", {-100, 50}, {200, 100}, red);
    AddImage(ui.GetCanvas(CanvasLayer::Canvas), "B", {0, 0}, {10, 10}, green);
    Frame();
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].vertices[0].color, red);
    EXPECT_EQ(renderer.calls[1].vertices[0].color, green);
    EXPECT_EQ(renderer.calls[2].vertices[0].color, blue);
    // The centre is at 960 - 100 = 860 and 540 - 50 = 490. Less half of 200 by 100, that puts the
    // corner at 760, 440.
    ExpectRect(renderer.calls[0].Bounds(), {760, 440, 200, 100});
    // A plain image is two triangles, and without a sprite it has no texture, just its vertex
    // colour.
    EXPECT_EQ(renderer.calls[0].indices.size(), 6u);
    EXPECT_EQ(renderer.calls[0].texture, nullptr);

    a->GetNode().SetAsLastSibling();
    Frame();
    // A now follows B in their canvas and moves to index 1; the tip's canvas still comes after
    // both.
    EXPECT_EQ(renderer.calls[1].vertices[0].color, red);
}

TEST_F(DrawTest, RotatedImageKeepsItsShape) {
    Image* image = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "R", {0, 0}, {200, 100});
    image->GetNode().SetRotation(90);
    Frame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The turn is about the centre, so 200 by 100 becomes 100 by 200 around (960, 540), with its
    // corner at 960 - 50 = 910 and 540 - 100 = 440.
    ExpectRect(renderer.calls[0].Bounds(), {910, 440, 100, 200});
}

TEST_F(DrawTest, SlicedImageKeepsItsCornersAndUvs) {
    auto sprite = sprites.Add("frame", 64, 64, {16, 16, 16, 16});
    Image* image = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "F", {0, 0}, {300, 200});
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    Frame();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const test::DrawCall& call = renderer.calls[0];
    // The sprite's borders cut the image into nine cells: 4 by 4 vertices, and 9 * 6 = 54 indices.
    // Vertices run along a row first, so 1 and 2 are the two inner columns.
    EXPECT_EQ(call.vertices.size(), 16u);
    EXPECT_EQ(call.indices.size(), 54u);
    // Second column: 16 pixels in from the left edge, at u = 16/64.
    EXPECT_NEAR(call.vertices[1].position.x, 960 - 150 + 16, 0.01f);
    EXPECT_NEAR(call.vertices[1].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(call.vertices[2].position.x, 960 + 150 - 16, 0.01f);

    // Smaller than its borders: the corners shrink instead of overlapping.
    image->GetNode().SetSizeDelta({20, 20});
    Frame();
    // The borders need 16 + 16 = 32 units but have 20, so they shrink until the two inner columns
    // meet.
    EXPECT_NEAR(renderer.calls[0].vertices[1].position.x, renderer.calls[0].vertices[2].position.x, 0.01f);
}

TEST_F(DrawTest, FilledImagesCoverTheFilledPart) {
    Image* image = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "Fill", {0, 0}, {200, 100});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    Frame();
    // The whole image spans x 860 to 1060, and a quarter of 200 is 50, taken from the left unless
    // another origin is set. From the right it begins at 1060 - 50 = 1010.
    ExpectRect(renderer.calls[0].Bounds(), {860, 490, 50, 100});
    image->SetFillOrigin(FillOrigin::Right);
    Frame();
    ExpectRect(renderer.calls[0].Bounds(), {1010, 490, 50, 100});
    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillOrigin(FillOrigin::Bottom);
    image->SetFillAmount(0.5f);
    Frame();
    // Half of the height, measured up from the bottom edge at 590, begins at y = 540.
    ExpectRect(renderer.calls[0].Bounds(), {860, 540, 200, 50});

    // Radial from the top, clockwise, a quarter: the top-right quarter of the rectangle.
    image->GetNode().SetSizeDelta({100, 100});
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(FillOrigin::Top);
    image->SetFillAmount(0.25f);
    Frame();
    // The square spans 910 to 1010 by 490 to 590, so its top-right quarter begins at the middle
    // column, 960, and is 50 high.
    ExpectRect(renderer.calls[0].Bounds(), {960, 490, 50, 50});
    image->SetFillAmount(0.5f);
    Frame();
    // Half a turn from the top covers the whole right half.
    ExpectRect(renderer.calls[0].Bounds(), {960, 490, 50, 100});
    image->SetFillAmount(0);
    Frame();
    // An empty fill makes no draw call at all, not one with an empty shape.
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(DrawTest, PreserveAspectFitsTheSpriteInside) {
    Image* image = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "P", {0, 0}, {400, 100});
    image->SetSprite(sprites.Add("square", 50, 50));
    image->SetPreserveAspect(true);
    Frame();
    // The 50 by 50 sprite can grow by the smaller of 400 / 50 and 100 / 50, which is 2. The result
    // is 100 by 100, centred at x = 960, so it begins at 910.
    ExpectRect(renderer.calls[0].Bounds(), {910, 490, 100, 100});
    image->SetNativeSize();
    // The native size is written to the node itself, not just to what is drawn.
    EXPECT_EQ(image->GetNode().Size(), (Vec2{50, 50}));
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesAndMaskClips) {
    Node* group = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Group");
    group->SetSizeDelta({400, 200});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    group->AddComponent<RectMask>();
    Node* inner = group->CreateChild("Inner");
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = AddImage(*inner, "Image", {0, 0}, {100, 100}, {1, 1, 1, 0.8f});
    image->SetMaterial(Material::Grey);
    AddImage(*inner, "FarAway", {0, 600}, {100, 100}); // wholly outside the mask: culled
    AddImage(ui.GetCanvas(CanvasLayer::Canvas), "After", {0, 0}, {10, 10});
    Frame();
    ASSERT_EQ(renderer.calls.size(), 2u);
    // The alphas multiply down the tree: 0.5 of the group, 0.5 of the inner group and 0.8 of the
    // image's colour give 0.2.
    EXPECT_NEAR(renderer.calls[0].vertices[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(renderer.calls[0].material, Material::Grey);
    ASSERT_TRUE(renderer.calls[0].clip.has_value());
    ExpectRect(*renderer.calls[0].clip, {760, 440, 400, 200});
    EXPECT_FALSE(renderer.calls[1].clip.has_value()); // the mask ends with its subtree

    group->GetComponent<CanvasGroup>()->SetAlpha(0);
    Frame();
    // At alpha 0 the group's whole subtree is left out, so the one call is for "After".
    EXPECT_EQ(renderer.calls.size(), 1u);
}

TEST_F(DrawTest, InactiveAndDestroyedNodesDrawNothing) {
    Image* a = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "A", {0, 0}, {10, 10});
    Image* b = AddImage(ui.GetCanvas(CanvasLayer::Canvas), "B", {0, 0}, {10, 10});
    a->GetNode().SetActive(false);
    b->GetNode().Destroy();
    Frame();
    // A destroyed node stops drawing at Destroy, before FlushDestroyed is called.
    EXPECT_TRUE(renderer.calls.empty());
    ui.FlushDestroyed();
}

TEST_F(DrawTest, TextDrawsOneQuadPerLineAtScreenPixelSize) {
    Node* node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Label");
    node->SetSizeDelta({200, 200});
    auto* text = node->AddComponent<Text>("one two three four");
    text->SetFontSize(20); // 10 units per Latin character, lines 25 apart
    text->SetColor({0, 0, 1, 1});
    Frame();
    // "one two three four" is 180 wide: fits. Narrow it to wrap at spaces.
    ASSERT_EQ(renderer.calls.size(), 1u);
    node->SetSizeDelta({95, 200});
    // Emptied by hand so that the list holds just the lines of the next frame.
    fonts.rendered.clear();
    Frame();
    // "one two" is 70 wide, and adding " three" makes 130, over 95. "three four" would be 100,
    // also too wide, so each word gets its own line.
    EXPECT_EQ(fonts.rendered, (std::vector<std::string>{"one two", "three", "four"}));
    ASSERT_EQ(renderer.calls.size(), 3u);
    // The text begins at the node's top left corner: 960 - 95 / 2 = 912.5 and 540 - 200 / 2 = 440.
    // The next line is 25 lower.
    ExpectRect(renderer.calls[0].Bounds(), {912.5f, 440, 70, 25});
    ExpectRect(renderer.calls[1].Bounds(), {912.5f, 465, 50, 25});
    EXPECT_EQ(renderer.calls[0].vertices[0].color, (Color{0, 0, 1, 1}));

    // Truncate drops the lines that do not fit the height; Overflow does not wrap at all.
    node->SetSizeDelta({95, 60});
    text->SetOverflow(TextOverflow::Truncate);
    fonts.rendered.clear();
    Frame();
    // Two lines take 50 of the 60 units of height, and a third would need 75.
    EXPECT_EQ(fonts.rendered, (std::vector<std::string>{"one two", "three"}));
    text->SetOverflow(TextOverflow::Overflow);
    fonts.rendered.clear();
    Frame();
    EXPECT_EQ(fonts.rendered, (std::vector<std::string>{"one two three four"}));
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 180);
    text->SetOverflow(TextOverflow::Wrap);
    node->SetSizeDelta({95, 200});

    // On a half-size screen the lines render at half the pixel size.
    test::RecordingRenderer small(960, 540);
    // The UI keeps its units and is scaled by 960 / 1920 = 0.5, so 912.5 becomes 456.25, 70
    // becomes 35 and 25 becomes 12.5. Layout runs again before the draw to take in the new size.
    ui.SetScreenSize(960, 540);
    ui.Layout();
    fonts.rendered.clear();
    ui.Draw(small);
    ASSERT_EQ(small.calls.size(), 3u);
    const Rect first = small.calls[0].Bounds();
    EXPECT_NEAR(first.x, 456.25f, 0.01f);
    EXPECT_NEAR(first.w, 35, 0.01f);
    EXPECT_NEAR(first.h, 12.5f, 0.5f); // whole pixels from the rasterizer
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// An unnamed namespace opened again is the same one within a source file, so DrawTest is still in
// reach here.
TEST_F(DrawTest, OutlineAndShadowDrawCopiesUnderTheText) {
    Node* node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Label");
    node->SetSizeDelta({200, 50});
    node->AddComponent<Text>("ab")->SetFontSize(20);
    auto* outline = node->AddComponent<Outline>();
    outline->SetEffectColor({1, 0, 0, 1});
    outline->SetEffectDistance({2, 2});
    Frame();
    // Four outline copies come first and the text last, at index 4, so that it lies on top of
    // them. Each copy is 2 units away in both x and y.
    ASSERT_EQ(renderer.calls.size(), 5u);
    const Rect main = renderer.calls[4].Bounds();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(renderer.calls[static_cast<size_t>(i)].vertices[0].color, (Color{1, 0, 0, 1}));
        const Rect copy = renderer.calls[static_cast<size_t>(i)].Bounds();
        EXPECT_NEAR(std::fabs(copy.x - main.x), 2, 0.01f);
        EXPECT_NEAR(std::fabs(copy.y - main.y), 2, 0.01f);
    }
    // Turned off so that the shadow alone adds a copy: two calls, the shadow and then the text.
    // Its default offset is 1 unit right and 1 down.
    outline->SetEnabled(false);
    node->AddComponent<Shadow>();
    Frame();
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_NEAR(renderer.calls[0].Bounds().x - renderer.calls[1].Bounds().x, 1, 0.01f);
    EXPECT_NEAR(renderer.calls[0].Bounds().y - renderer.calls[1].Bounds().y, 1, 0.01f); // y down on screen
}

} // namespace
} // namespace engine
