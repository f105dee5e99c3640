/*
 * Runs the node tween helpers on real nodes and checks the values they leave behind. Each test
 * builds children under root, starts tweens through the fixture's manager and steps a fixed clock,
 * so a frame count stands for a time: 30 frames are 0.5 s. The tests cover arrival at the end
 * values, tweens whose node is destroyed, and which object a tween is filed under when tweens are
 * killed by target.
 */
#include "engine/tween/node_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"

using namespace engine;

namespace {

// Members are destroyed in reverse order: the nodes go first, then the manager, then the loop it
// is attached to.
struct NodeTweensTest : ::testing::Test {
    MainLoop loop{ClockMode::Fixed};
    TweenManager tweens;
    Node root{"Root"};
    NodeTweensTest() { tweens.AttachTo(loop); }
};

} // namespace

TEST_F(NodeTweensTest, EachTweenReachesItsEndValueOnTheNode) {
    Node* node = root.CreateChild("Panel");
    Image* image = node->AddComponent<Image>();
    // A second node keeps apart the tweens that would write the same thing: anchored position and
    // local y, fade and colour.
    Node* other = root.CreateChild("Other");
    Image* otherImage = other->AddComponent<Image>();
    CanvasGroup* group = other->AddComponent<CanvasGroup>();
    TweenAnchoredPosition(tweens, *node, {30, 40}, 0.5);
    TweenLocalScale(tweens, *node, 0.5f, 0.5);
    TweenRotation(tweens, *node, 90, 0.5);
    TweenSizeDelta(tweens, *node, {300, 200}, 0.5);
    TweenFade(tweens, *image, 0, 0.5);
    TweenLocalPositionY(tweens, *other, -300, 0.5);
    TweenColor(tweens, *otherImage, Color{1, 0, 0, 1}, 0.5);
    TweenFade(tweens, *group, 0.25f, 0.5);
    loop.RunFrames(30);
    EXPECT_EQ(node->AnchoredPosition(), (Vec2{30, 40}));
    EXPECT_EQ(node->LocalScale(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(node->Rotation(), 90);
    EXPECT_EQ(node->SizeDelta(), (Vec2{300, 200}));
    EXPECT_EQ(image->GetColor().a, 0);
    EXPECT_FLOAT_EQ(other->LocalPosition().y, -300);
    EXPECT_EQ(otherImage->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NodeTweensTest, DestroyingTheNodeKillsItsTweensWithoutACrash) {
    Node* node = root.CreateChild("Doomed");
    Image* image = node->AddComponent<Image>();
    int completes = 0;
    TweenAnchoredPositionX(tweens, *node, 500, 1).OnComplete([&] { ++completes; });
    TweenFade(tweens, *image, 0, 1).OnComplete([&] { ++completes; });
    TweenLocalPath(tweens, *node, {{10, 10}, {20, 0}}, 1);
    loop.RunFrames(10);
    node->Destroy();
    root.FlushDestroyed(); // the node and its image are freed here
    // Ten frames plus these 80 go well past the 60 the tweens need, so a surviving tween would
    // have counted a completion.
    loop.RunFrames(80);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NodeTweensTest, KillTweensOfTheNodeLeavesItsGraphicsTweens) {
    Node* node = root.CreateChild("Button");
    Image* image = node->AddComponent<Image>();
    TweenLocalScale(tweens, *node, 1.15f, 0.1).SetEase(Ease::OutBack);
    TweenFade(tweens, *image, 0.5f, 0.1);
    // The fade is filed under the image, so just the scale tween is counted and killed. No frame
    // has run yet, which is why the scale is still 1 below.
    EXPECT_EQ(tweens.KillTweensOf(node), 1);
    loop.RunFrames(6);
    EXPECT_EQ(node->LocalScale(), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
}
