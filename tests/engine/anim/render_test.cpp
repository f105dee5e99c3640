// A small skeleton of coloured regions drawn by the real offscreen renderer, directly and through
// the UI graphic, and a bone follower riding its bones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

// Also the row length that At counts with, so the frame's width has to match it.
constexpr int kSize = 128;

struct Rgba {
    int r, g, b;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::Create(kSize, kSize);
        ASSERT_NE(renderer, nullptr);
        // Three opaque RGBA texels in one row, one for each region name in the same order, so a
        // sampled pixel tells which region covered it.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
        sheet = test::SpriteSheet::Make(renderer->CreateTexture(3, 1, pixels), {"red", "green", "blue"});
        data = test::LoadFixture("character.json", sheet.Resolver());
    }
    // Copies the finished frame into pixels. At sees only this copy, so call it after EndFrame and
    // again after each new frame.
    void Read() { pixels = renderer->ReadPixels(); }
    // Drops the fraction of the point and finds its four bytes: {64, 52} gives (52 * 128 + 64) * 4
    // = 26880. The point must lie inside the frame, since nothing checks the index, and alpha is
    // left out.
    Rgba At(Vec2 p) const {
        const size_t i = (static_cast<size_t>(p.y) * kSize + static_cast<size_t>(p.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<OffscreenRenderer> renderer;
    test::SpriteSheet sheet;
    std::shared_ptr<const SkeletonData> data;
    std::vector<uint8_t> pixels;
};

TEST_F(RenderTest, DrawsColouredRegionsAndMeshesInDrawOrder) {
    Skeleton skeleton(data);
    renderer->BeginFrame(Color::Black());
    // 0.4 pixels per unit, y flipped, the root at the bottom middle.
    EXPECT_EQ(skeleton.Draw(*renderer, Affine2{0.4f, 0, 0, -0.4f, 64, 124}), 1);
    renderer->EndFrame();
    Read();
    const std::string png = (std::filesystem::temp_directory_path() / "anim_render_test.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(png));

    const Rgba red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
    // To turn a pixel back into skeleton units, undo the matrix: {64, 84} is x = (64 - 64) / 0.4 =
    // 0 and y = (124 - 84) / 0.4 = 100, the place of the body bone.
    EXPECT_EQ(At({64, 84}), green) << "body in front of the back";
    EXPECT_EQ(At({48, 92}), blue) << "back, wider than the body";
    EXPECT_EQ(At({42, 76}), red) << "left arm mesh, turned up with its bone";
    EXPECT_EQ(At({92, 84}), green) << "right arm region";
    const Rgba head = At({64, 52});
    // The slot's alpha of 128 / 255 blends full red over black to about 128; the tolerance allows
    // for rounding.
    EXPECT_NEAR(head.r, 128, 3) << "head tinted half transparent by its slot";
    EXPECT_EQ(head.g, 0);
    EXPECT_EQ(At({10, 10}), black);
}

TEST_F(RenderTest, GraphicAnimatesDrawsAtItsNodeAndCarriesAFollower) {
    UiRoot ui(kSize, kSize, nullptr);
    Node* node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Role");
    node->SetAnchoredPosition({0, -400});
    auto* graphic = node->AddComponent<SkeletonGraphic>(data);
    // Skeleton units become three node units, so the body, 100 up the skeleton, is looked for at
    // {0, 300} below, and the back, 40 to the left, at x = -120.
    graphic->SetSkeletonScale(3);
    Node* spawn = node->CreateChild("Spawn");
    auto* follower = spawn->AddComponent<BoneFollower>(graphic, "head");

    ui.Update(1.f / 60);
    ui.Layout();
    renderer->BeginFrame(Color::Black());
    ui.Draw(*renderer);
    renderer->EndFrame();
    Read();
    EXPECT_EQ(graphic->LastBatches(), 1);
    EXPECT_EQ(At(ui.LocalToScreen(*node, {0, 300})), (Rgba{0, 255, 0})) << "body";
    EXPECT_EQ(At(ui.LocalToScreen(*node, {-120, 300})), (Rgba{0, 0, 255})) << "back";

    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    ui.Update(1.f / 60);
    EXPECT_TRUE(near(spawn->WorldPosition(), graphic->BonePose("head")->position));

    // Idle turns the body a quarter over one second; the follower turns with the head.
    graphic->GetAnimationState().SetAnimation(0, "Idle", Repeat::Once);
    // Sixty steps add up to the one second that Idle lasts. Played once, it holds its last pose; a
    // loop would wrap back towards the start and miss the 90 degrees.
    for (int i = 0; i < 60; ++i) ui.Update(1.f / 60);
    EXPECT_NEAR(graphic->GetSkeleton().FindBone("body")->rotation, 90, 1e-3);
    EXPECT_TRUE(near(spawn->WorldPosition(), graphic->BonePose("head")->position));
    EXPECT_NEAR(spawn->Rotation(), 90, 1e-3);
    const Vec2 head = spawn->WorldPosition();
    EXPECT_LT(head.x, node->WorldPosition().x) << "the head leans left";

    // Re-pointed by name.
    EXPECT_TRUE(follower->SetBoneName("armR"));
    // The new bone moves the node at the next update, so the position is compared only after it.
    ui.Update(1.f / 60);
    EXPECT_TRUE(near(spawn->WorldPosition(), graphic->BonePose("armR")->position));
    LogCapture capture;
    EXPECT_FALSE(follower->SetBoneName("tail"));
    EXPECT_TRUE(capture.Contains("no bone \"tail\""));
    const Vec2 before = spawn->WorldPosition();
    ui.Update(1.f / 60);
    EXPECT_TRUE(near(spawn->WorldPosition(), before)) << "an unknown bone leaves the node where it is";

    // A follower outliving its graphic stays put.
    node->Destroy();
    // The follower is still called here, between Destroy and FlushDestroyed, because its node is a
    // child of the destroyed one.
    EXPECT_EQ(follower->GetGraphic(), nullptr);
    EXPECT_FALSE(follower->Follow());
    ui.FlushDestroyed();
}

} // namespace
} // namespace engine
