// Skeleton instances: world transforms, skins, setup pose, attachments from another skeleton and
// how drawing batches them by texture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = test::SpriteSheet::Make(std::make_shared<test::FakeTexture>(3, 1), {"red", "green", "blue"});
        itemSheet = test::SpriteSheet::Make(std::make_shared<test::FakeTexture>(1, 1), {"gold"});
        data = test::LoadFixture("character.json", sheet.Resolver());
        itemData = test::LoadFixture("item.json", itemSheet.Resolver());
    }
    test::SpriteSheet sheet, itemSheet;
    std::shared_ptr<const SkeletonData> data, itemData;
};

TEST_F(SkeletonTest, WorldTransformsComposeDownTheHierarchy) {
    Skeleton skeleton(data);
    Bone& root = *skeleton.FindBone("root");
    root.x = 10;
    root.rotation = 90;
    skeleton.FindBone("body")->scaleX = 2;
    skeleton.UpdateWorldTransform();
    // body sits 100 up the root, which turned a quarter: 100 to the left of the root.
    const Vec2 body = skeleton.FindBone("body")->WorldPosition();
    EXPECT_NEAR(body.x, -90, kTolerance);
    EXPECT_NEAR(body.y, 0, kTolerance);
    // armR is 50 along body's x axis, scaled by 2 and turned by the root: 100 straight up.
    const Bone& armR = *skeleton.FindBone("armR");
    EXPECT_NEAR(armR.WorldPosition().x, -90, kTolerance);
    EXPECT_NEAR(armR.WorldPosition().y, 100, kTolerance);
    EXPECT_NEAR(armR.WorldRotation(), 90, kTolerance);
    EXPECT_NEAR(armR.WorldScale().x, 2, kTolerance);
    // armL adds its own quarter turn.
    EXPECT_NEAR(std::abs(skeleton.FindBone("armL")->WorldRotation()), 180, kTolerance);
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
}

TEST_F(SkeletonTest, SkinsAreKeyedBySlotAndName) {
    const Skin& skin = *data->DefaultSkin();
    const AttachmentPtr left = skin.GetAttachment(data->FindSlotIndex("armL"), "arm");
    const AttachmentPtr right = skin.GetAttachment(data->FindSlotIndex("armR"), "arm");
    ASSERT_TRUE(left && right);
    EXPECT_NE(left, right);
    EXPECT_EQ(left->Type(), AttachmentType::Mesh);
    EXPECT_EQ(right->Type(), AttachmentType::Region);
    EXPECT_EQ(skin.GetAttachment(data->FindSlotIndex("head"), "arm"), nullptr);
    EXPECT_EQ(skin.GetAttachment(data->FindSlotIndex("armL"), "Arm"), nullptr);

    Skeleton skeleton(data);
    EXPECT_EQ(skeleton.FindSlot("armL")->GetAttachment(), left);
    EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment(), nullptr);
    EXPECT_TRUE(skeleton.SetAttachment("hat", "hat"));
    EXPECT_NE(skeleton.FindSlot("hat")->GetAttachment(), nullptr);
    EXPECT_FALSE(skeleton.SetAttachment("hat", "crown"));
    EXPECT_NE(skeleton.FindSlot("hat")->GetAttachment(), nullptr) << "a failed lookup leaves the slot";
    EXPECT_FALSE(skeleton.SetAttachment("tail", "hat"));
    EXPECT_TRUE(skeleton.SetAttachment("hat", ""));
    EXPECT_EQ(skeleton.FindSlot("hat")->GetAttachment(), nullptr);
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
    Skeleton skeleton(data);
    skeleton.FindBone("body")->rotation = 45;
    Slot& head = *skeleton.FindSlot("head");
    head.SetColor(Color{0.2f, 0.3f, 0.4f, 1});
    head.SetAttachment(nullptr);
    skeleton.SetDrawOrder({5, 4, 3, 2, 1, 0});

    skeleton.SetBonesToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 0);
    EXPECT_EQ(head.GetAttachment(), nullptr) << "bones only";

    skeleton.SetToSetupPose();
    EXPECT_EQ(head.GetColor(), data->Slots()[4].color);
    ASSERT_NE(head.GetAttachment(), nullptr);
    EXPECT_EQ(head.GetAttachment()->Name(), "head");
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    LogCapture capture;
    skeleton.SetDrawOrder({0, 0, 1, 2, 3, 4});
    EXPECT_TRUE(capture.Contains("not a permutation"));
    EXPECT_EQ(skeleton.DrawOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "not a permutation: refused";
}

TEST_F(SkeletonTest, AttachmentFromAnotherSkeletonDrawsInItsOwnBatch) {
    Skeleton skeleton(data);
    // Dressing: the item's attachment goes into the character's slot of the same name.
    const int itemSlot = itemData->FindSlotIndex("hat");
    skeleton.FindSlot("hat")->SetAttachment(itemData->DefaultSkin()->GetAttachment(itemSlot, "hat_star"));
    const Texture* itemTexture = itemSheet.texture.get();
    itemData.reset(); // the slot keeps what it shows alive
    itemSheet.sprites.clear();

    test::RecordingRenderer renderer;
    const int batches = skeleton.Draw(renderer, Affine2::Identity());
    ASSERT_EQ(batches, 2);
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].texture, sheet.texture.get());
    EXPECT_EQ(renderer.batches[1].texture, itemTexture);
    // Five character attachments (4 vertices each) share a batch; the hat is last in draw order.
    EXPECT_EQ(renderer.batches[0].vertices.size(), 20u);
    EXPECT_EQ(renderer.batches[0].indices.size(), 30u);
    EXPECT_EQ(renderer.batches[1].vertices.size(), 4u);
    // The hat's quad sits 30 above the head bone: 100 + 80 + 30, 20 high.
    float top = -1e9f;
    for (const Vertex& v : renderer.batches[1].vertices) top = std::max(top, v.position.y);
    EXPECT_NEAR(top, 220, kTolerance);

    // Moving the hat behind the body splits the character's texture around it.
    skeleton.SetDrawOrder({0, 5, 1, 2, 3, 4});
    EXPECT_EQ(skeleton.Draw(renderer, Affine2::Identity()), 3);
}

TEST_F(SkeletonTest, VertexColoursCombineSkeletonSlotAndTint) {
    Skeleton skeleton(data);
    for (Slot& slot : skeleton.Slots())
        if (slot.Name() != "head") slot.SetAttachment(nullptr);
    skeleton.SetColor({1, 0.5f, 1, 1});
    skeleton.FindSlot("head")->SetColor({0.5f, 1, 1, 0.5f});
    test::RecordingRenderer renderer;
    skeleton.Draw(renderer, Affine2::Identity(), Color{1, 1, 0.25f, 1});
    ASSERT_EQ(renderer.batches.size(), 1u);
    const Color c = renderer.batches[0].vertices[0].color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // The head region's uvs cover its one-pixel cell of the 3-pixel texture.
    EXPECT_FLOAT_EQ(renderer.batches[0].vertices[1].uv.x, 1 / 3.f);
    EXPECT_FLOAT_EQ(renderer.batches[0].vertices[0].uv.y, 1);
}

} // namespace
} // namespace engine
