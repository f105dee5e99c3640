// Timelines as functions of time: interpolation by curve, and the slot and draw-order timelines
// applied to a skeleton.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

TEST(Timeline, InterpolatesByEachKeysCurve) {
    struct Case {
        const char* what;
        Curve curve;
        float time;
        float expected;
    };
    // A default curve is linear.
    const Curve linear{};
    const Curve stepped{Curve::Kind::Stepped};
    // With controls at (0, 0) and (1, 1) both coordinates of the curve are equal throughout, so
    // progress equals time.
    const Curve straightBezier{Curve::Kind::Bezier, 0, 0, 1, 1};
    // At t = 1.5 a quarter of the two-second segment has passed; this curve has then made only
    // 0.0935 of the way, so the value is 10 + 20 * 0.0935 = 11.87 instead of 15.
    const Curve easeIn{Curve::Kind::Bezier, 0.42f, 0, 1, 1};
    const Curve ease{Curve::Kind::Bezier, 0.25f, 0.1f, 0.25f, 1};
    // Keys: 10 at t = 1, 30 at t = 3, then 50 at t = 4 (always linear).
    const Case cases[] = {
        {"linear midway", linear, 2, 20},
        {"linear quarter", linear, 1.5f, 15},
        {"before the first key", linear, 0, 10},
        {"on a key", linear, 3, 30},
        {"after the last key", linear, 9, 50},
        {"second segment", linear, 3.5f, 40},
        {"stepped holds", stepped, 2.9f, 10},
        {"stepped reaches the next key", stepped, 3, 30},
        {"bezier with straight controls is linear", straightBezier, 2.5f, 25},
        {"ease-in is slow at first", easeIn, 1.5f, 10 + 20 * 0.0935f},
        {"ease midway", ease, 2, 10 + 20 * 0.8024f},
        {"bezier ends at the key", ease, 3, 30},
    };
    // A key's curve shapes the segment that starts at it, so the case's curve goes on the first
    // key only, and t = 3.5 gives 40 whatever that curve is.
    for (const Case& c : cases) {
        RotateTimeline timeline(0);
        const float a = 10, b = 30, d = 50;
        timeline.AddKey(1, &a, c.curve);
        timeline.AddKey(3, &b, linear);
        timeline.AddKey(4, &d, linear);
        float value = 0;
        timeline.Evaluate(c.time, &value);
        // The tolerance is a thousandth of the segment's range of 20, which leaves room for a
        // curve that is solved approximately.
        EXPECT_NEAR(value, c.expected, 0.02f) << c.what;
    }
}

class TimelineOnSkeleton : public ::testing::Test {
protected:
    void SetUp() override {
        // No resolver is needed: these tests look at poses, colours and attachment names, not at
        // textures.
        data = test::LoadFixture("character.json", {});
        skeleton = std::make_unique<Skeleton>(data);
    }
    // Applies one animation without looping, with -1 as the previous time so that the pass starts
    // before time 0. The pose and the events carry over from call to call. The name must exist,
    // since FindAnimation returns null for an unknown one and the result is used unchecked.
    void ApplyAt(const char* animation, float time, float alpha = 1, MixBlend blend = MixBlend::Current) {
        data->FindAnimation(animation)->Apply(*skeleton, -1, time, false, alpha, blend, &events);
    }
    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::vector<AnimationEvent> events;
};

TEST_F(TimelineOnSkeleton, BoneTimelinesAddToTheSetupPoseAndBlend) {
    ApplyAt("Idle", 0.5f);
    EXPECT_NEAR(skeleton->FindBone("body")->rotation, 45, 1e-3);
    ApplyAt("Wave", 0.25f);
    EXPECT_NEAR(skeleton->FindBone("armL")->x, -50 + 5, 1e-3);
    EXPECT_NEAR(skeleton->FindBone("armL")->y, -10, 1e-3);
    // Half weight from the setup pose.
    ApplyAt("Idle", 1, 0.5f, MixBlend::Setup);
    // From the setup rotation of 0, half of 90 is 45. Blending from the current 45 would have
    // given 67.5.
    EXPECT_NEAR(skeleton->FindBone("body")->rotation, 45, 1e-3);
    // Rotation blends the short way round: from 170 towards -170 passes 180, not 0.
    skeleton->FindBone("body")->rotation = 170;
    RotateTimeline turn(data->FindBoneIndex("body"));
    const float angle = -170;
    turn.AddKey(0, &angle, {});
    // The plain difference is -340 degrees, which is the same turn as +20; half of it added to 170
    // gives 180.
    turn.Apply(*skeleton, -1, 0, 0.5f, MixBlend::Current, nullptr);
    // Adding 360 before the remainder lets 180 and -180 both pass as 180.
    EXPECT_NEAR(std::fmod(skeleton->FindBone("body")->rotation + 360, 360.f), 180, 1e-3);
}

TEST_F(TimelineOnSkeleton, ColourTimelineReplacesTheSlotColour) {
    ApplyAt("Wave", 0.5f);
    const Color c = skeleton->FindSlot("head")->GetColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.g, 0, 1e-3);
    EXPECT_NEAR(c.b, 0.5f, 1e-3);
    // The head's setup alpha is 128 / 255, so a value of 1 shows that the key's colour replaces
    // the slot's and is not multiplied with it.
    EXPECT_NEAR(c.a, 1, 1e-3);
    ApplyAt("Wave", 1);
    EXPECT_EQ(skeleton->FindSlot("head")->GetColor(), (Color{0, 0, 1, 1}));
}

TEST_F(TimelineOnSkeleton, AttachmentAndDrawOrderTimelinesSwitchAtTheirKeys) {
    const std::vector<int> setup{0, 1, 2, 3, 4, 5};
    ApplyAt("Swap", 0.25f);
    ASSERT_NE(skeleton->FindSlot("hat")->GetAttachment(), nullptr);
    EXPECT_EQ(skeleton->FindSlot("hat")->GetAttachment()->Name(), "hat");
    EXPECT_EQ(skeleton->DrawOrder(), setup);
    // A key counts from its exact time on, so both changes already show at 0.5.
    ApplyAt("Swap", 0.5f);
    EXPECT_EQ(skeleton->FindSlot("hat")->GetAttachment(), nullptr);
    // "back" moved four places towards the front.
    EXPECT_EQ(skeleton->DrawOrder(), (std::vector<int>{1, 2, 3, 4, 0, 5}));
    ApplyAt("Swap", 1);
    EXPECT_EQ(skeleton->DrawOrder(), setup);
}

TEST_F(TimelineOnSkeleton, EventsAreCollectedOncePerPass) {
    const Animation& wave = *data->FindAnimation("Wave");
    wave.Apply(*skeleton, -1, 0.4f, true, 1, MixBlend::Current, &events);
    EXPECT_TRUE(events.empty());
    // The previous time is where the last pass ended, so the two passes cover adjoining spans and
    // the event falls into just one of them.
    wave.Apply(*skeleton, 0.4f, 0.6f, true, 1, MixBlend::Current, &events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "step");
    EXPECT_EQ(events[0].intValue, 7);
    EXPECT_EQ(events[0].stringValue, "left");
    // A loop wrap from 0.9 to 0.6 (next pass) fires it again.
    events.clear();
    // Times are passed unwrapped: 1.6 in a one-second loop means 0.6 of the next round, and the
    // event between 0.4 and 0.6 is crossed again.
    wave.Apply(*skeleton, 0.9f, 1.6f, true, 1, MixBlend::Current, &events);
    EXPECT_EQ(events.size(), 1u);
}

} // namespace
} // namespace engine
