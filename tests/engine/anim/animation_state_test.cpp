// The animation state: tracks, queues with delays, completion and end callbacks, cross-fades,
// empty animations back to the setup pose, events after apply, and handles that outlive entries.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

constexpr float kStep = 1.f / 60;

// Gives each test its own skeleton and animation state over the same parsed data. Tests advance
// them through Frame or RunFor and read the result from the "body" bone.
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = test::LoadFixture("character.json", {});
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }
    // One frame as the graphic runs it.
    void Frame(float dt = kStep) {
        state->Update(dt);
        state->Apply(*skeleton);
        skeleton->UpdateWorldTransform();
        // Added last: callbacks run from Apply, so the time they read does not yet include the
        // current frame.
        time += dt;
    }
    void RunFor(float seconds) {
        // Rounding keeps a quotient just below a whole number from losing a frame: 0.05 s gives 3
        // frames, 0.45 s gives 27.
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames && i < 100000; ++i) Frame();
    }
    float BodyRotation() { return skeleton->FindBone("body")->rotation; }

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    float time = 0;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, QueuedEntriesStartAfterTheirDelayAndCompleteOnce) {
    // On an empty track the delay counts from now.
    TrackEntry wave = state->AddAnimation(0, "Wave", Repeat::Once, 0.1f);
    TrackEntry idle = state->AddAnimation(0, "Idle", Repeat::Once, 0);
    TrackEntry last = state->AddAnimation(0, "Idle", Repeat::Once, 0);
    float waveStart = -1, idleStart = -1;
    wave.OnStart([&](TrackEntry) { waveStart = time; });
    wave.OnComplete([&](TrackEntry e) { log.push_back("complete " + e.AnimationName()); });
    wave.OnEnd([&](TrackEntry e) {
        // By the time the end is reported the handle is already invalid, yet it can still tell its
        // animation's name.
        EXPECT_FALSE(e.IsValid());
        log.push_back("end " + e.AnimationName());
    });
    idle.OnStart([&](TrackEntry) { idleStart = time; });
    idle.OnComplete([&](TrackEntry) { log.push_back("complete Idle"); });
    int lastCompletions = 0;
    last.OnComplete([&](TrackEntry) { ++lastCompletions; });

    EXPECT_EQ(state->GetCurrent(0), wave);
    // The delayed entry is already the current one; its track time stays below zero until the
    // delay has passed.
    EXPECT_LT(wave.TrackTime(), 0);
    RunFor(0.05f);
    EXPECT_EQ(waveStart, -1) << "still delayed";
    EXPECT_FLOAT_EQ(BodyRotation(), 0);
    RunFor(4);
    // The start is seen on a frame boundary, so the check allows one and a half frames, 0.025 s,
    // around 0.117 s.
    EXPECT_NEAR(waveStart, 0.1f + kStep, 1.5f * kStep);
    EXPECT_NEAR(idleStart, 1.1f, 1.5f * kStep) << "after Wave's one second";
    // Wave ends before Idle completes. Idle's own end is not logged, as it has no end callback.
    EXPECT_EQ(log, (std::vector<std::string>{"complete Wave", "end Wave", "complete Idle"}));
    EXPECT_EQ(lastCompletions, 1) << "a one-shot entry holding its last pose completes once";
    EXPECT_EQ(state->GetCurrent(0), last);
    EXPECT_FLOAT_EQ(BodyRotation(), 90);
    EXPECT_FALSE(wave.IsValid());
    EXPECT_EQ(wave.GetAnimation(), nullptr);
}

TEST_F(AnimationStateTest, LoopingEntriesCompleteEveryLoopAndQueueAfterOneLoop) {
    TrackEntry idle = state->SetAnimation(0, "Idle", Repeat::Loop);
    int completions = 0;
    idle.OnComplete([&](TrackEntry) { ++completions; });
    RunFor(2.5f);
    EXPECT_EQ(completions, 2);
    // After 2.5 s the third loop is half done, and Idle turns from 0 to 90 degrees in its one
    // second, hence 45.
    EXPECT_NEAR(BodyRotation(), 45, 1);
    TrackEntry turn = state->AddAnimation(0, "Turn", Repeat::Once, 0);
    // A delay of 0 behind a looping entry becomes one loop length, 1 s, even though 2.5 s have
    // already been played.
    EXPECT_FLOAT_EQ(turn.Delay(), 1);
    RunFor(0.6f);
    EXPECT_EQ(state->GetCurrent(0), turn);
    EXPECT_FLOAT_EQ(BodyRotation(), -90);
}

TEST_F(AnimationStateTest, EmptyAnimationMixesBackToTheSetupPose) {
    state->SetAnimation(0, "Turn", Repeat::Loop);
    Frame();
    EXPECT_FLOAT_EQ(BodyRotation(), -90);
    TrackEntry empty = state->SetEmptyAnimation(0, 0.5f);
    EXPECT_EQ(empty.AnimationName(), "<empty>");
    RunFor(0.25f);
    // Half of the fade leaves half of -90. One frame of a 0.5 s fade moves the bone 3 degrees,
    // which is the tolerance.
    EXPECT_NEAR(BodyRotation(), -45, 3);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(BodyRotation(), 0);
    RunFor(0.1f);
    EXPECT_FALSE(state->GetCurrent(0).IsValid()) << "the track empties once the fade is done";
    EXPECT_EQ(state->LiveEntryCount(), 0u);

    // Queued after a one-shot entry, the fade ends with it: it starts half a second before the end.
    state->SetAnimation(0, "Turn", Repeat::Once);
    // The delay of 0 is resolved to Turn's length minus the fade: 1 - 0.5 = 0.5 s.
    TrackEntry queued = state->AddEmptyAnimation(0, 0.5f, 0);
    EXPECT_FLOAT_EQ(queued.Delay(), 0.5f);
    // 0.5 s of waiting plus half of the fade, so again about -45; the next 0.4 s go past its end
    // at 1 s.
    RunFor(0.5f + 0.25f);
    EXPECT_NEAR(BodyRotation(), -45, 3);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(BodyRotation(), 0);
    EXPECT_FALSE(state->GetCurrent(0).IsValid());
}

TEST_F(AnimationStateTest, CrossFadeBlendsFromTheOldAnimation) {
    // The mix is set before the change of animation, since the new entry takes its mix duration
    // from it.
    state->SetMix("Turn", "Idle", 1);
    state->SetAnimation(0, "Turn", Repeat::Loop);
    Frame();
    TrackEntry idle = state->SetAnimation(0, "Idle", Repeat::Loop);
    EXPECT_FLOAT_EQ(idle.MixDuration(), 1);
    RunFor(0.5f);
    // Halfway: Turn holds -90, Idle is at 45; half of each.
    EXPECT_NEAR(BodyRotation(), -22.5f, 2);
    RunFor(0.6f);
    // At 1.1 s the fade is over and Idle is 0.1 s into its second loop, so it alone sets 9
    // degrees.
    EXPECT_NEAR(BodyRotation(), 90 * 0.1f, 2);
    // The faded-out Turn entry must have been released, leaving Idle.
    EXPECT_EQ(state->LiveEntryCount(), 1u);
}

TEST_F(AnimationStateTest, EventsAreDeliveredAfterApplyWithThePoseInPlace) {
    TrackEntry wave = state->SetAnimation(0, "Wave", Repeat::Loop);
    std::vector<float> armX;
    wave.OnEvent([&](TrackEntry, const AnimationEvent& e) {
        EXPECT_EQ(e.name, "step");
        armX.push_back(skeleton->FindBone("armL")->x);
    });
    RunFor(0.45f);
    EXPECT_TRUE(armX.empty());
    // Update and Apply are called separately here to show which one delivers. The step from 0.45 s
    // to 0.55 s crosses the event.
    state->Update(0.1f);
    EXPECT_TRUE(armX.empty()) << "nothing is called during update";
    state->Apply(*skeleton);
    ASSERT_EQ(armX.size(), 1u);
    EXPECT_NEAR(armX[0], -40, 0.5f) << "the listener sees the applied pose";
    RunFor(1);
    EXPECT_EQ(armX.size(), 2u) << "once per loop";
}

TEST_F(AnimationStateTest, CompletionCallbackMayReplaceItsOwnEntry) {
    // Play once, then go back to the idle loop when it completes.
    TrackEntry wave = state->SetAnimation(0, "Wave", Repeat::Once);
    int ends = 0;
    wave.OnEnd([&](TrackEntry) { ++ends; });
    // Replaces the entry whose completion is just being delivered; the replaced entry must still
    // report its end exactly once.
    wave.OnComplete([&](TrackEntry) { state->SetAnimation(0, "Idle", Repeat::Loop); });
    RunFor(1.2f);
    EXPECT_EQ(state->GetCurrent(0).AnimationName(), "Idle");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state->LiveEntryCount(), 1u);
}

TEST_F(AnimationStateTest, AnEndlessActionAndIdleCycleRestartsFromItsLastCompletion) {
    // An action after a short pause, then two idles; when the last idle completes, everything is
    // cleared back to the setup pose and queued again.
    int cycles = 0;
    // A std::function captured by reference lets the completion callback start the next cycle.
    // Clearing tracks keeps the last pose, so the skeleton has to be reset separately.
    std::function<void()> start = [&] {
        skeleton->SetToSetupPose();
        state->ClearTracks();
        state->AddAnimation(0, "Wave", Repeat::Once, 0.1f);
        state->AddAnimation(0, "Idle", Repeat::Once, 0);
        state->AddAnimation(0, "Idle", Repeat::Once, 0).OnComplete([&](TrackEntry) {
            ++cycles;
            start();
        });
    };
    start();
    // A cycle takes 0.1 + 1 + 1 + 1 = 3.1 s, so three are complete at 9.3 s and a fourth is
    // running at 10 s.
    RunFor(10);
    EXPECT_EQ(cycles, 3) << "3.1 s a cycle";
    // One cycle queues three entries; a higher count would mean that cleared ones pile up.
    EXPECT_LE(state->LiveEntryCount(), 3u);
    EXPECT_EQ(state->GetCurrent(0).AnimationName(), "Wave") << "the fourth cycle began at 9.3 s";
}

TEST_F(AnimationStateTest, ClearingEndsEntriesAndKeepsThePose) {
    TrackEntry idle = state->SetAnimation(0, "Idle", Repeat::Loop);
    // The long delay keeps Turn waiting in the queue when the tracks are cleared.
    TrackEntry queued = state->AddAnimation(0, "Turn", Repeat::Once, 5);
    TrackEntry wave = state->SetAnimation(1, "Wave", Repeat::Loop);
    std::vector<std::string> ended;
    for (TrackEntry* e : {&idle, &queued, &wave}) e->OnEnd([&](TrackEntry t) { ended.push_back(t.AnimationName()); });
    RunFor(0.5f);
    const float rotation = BodyRotation();
    state->ClearTrack(1);
    EXPECT_FALSE(wave.IsValid());
    EXPECT_TRUE(idle.IsValid());
    state->ClearTracks();
    EXPECT_FALSE(idle.IsValid());
    EXPECT_FALSE(queued.IsValid());
    // With no entry left nothing writes to the bones, so a further frame must leave the rotation
    // as it was.
    Frame();
    EXPECT_FLOAT_EQ(BodyRotation(), rotation);
    // Turn never started, but clearing reports its end too, after that of the entry it was queued
    // behind.
    EXPECT_EQ(ended, (std::vector<std::string>{"Wave", "Idle", "Turn"}));
    EXPECT_EQ(state->LiveEntryCount(), 0u);
    // Methods on stale handles are harmless.
    idle.SetTrackTime(3);
    idle.OnComplete([](TrackEntry) { FAIL(); });
    EXPECT_EQ(idle.TrackIndex(), -1);
}

TEST_F(AnimationStateTest, CallbacksNeverReachAGoneOwnerOrAGoneState) {
    int calls = 0;
    {
        Lifetime owner;
        // The callback is bound to the lifetime of owner, which ends with this block, before Wave
        // first completes.
        state->SetAnimation(0, "Wave", Repeat::Loop).OnComplete([&](TrackEntry) { ++calls; }, owner.Ref());
    }
    RunFor(1.5f);
    EXPECT_EQ(calls, 0);

    // A callback that destroys the state stops the delivery there.
    TrackEntry idle = state->SetAnimation(1, "Idle", Repeat::Once);
    idle.OnComplete([&](TrackEntry) {
        ++calls;
        state.reset();
    });
    // Must stay uncalled: the completion before it destroys the state, so the count stops at 1.
    idle.OnEnd([&](TrackEntry) { ++calls; });
    // Frame dereferences the state, so the loop stops once the callback has reset it; 120 frames
    // are 2 s, enough for Idle's one second.
    for (int i = 0; i < 120 && state; ++i) Frame();
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(idle.IsValid());
}

TEST_F(AnimationStateTest, UnknownAnimationIsLoggedAndChangesNothing) {
    LogCapture capture;
    state->SetAnimation(0, "Idle", Repeat::Loop);
    // Both ways of adding an unknown name return an invalid handle, and the Idle entry already
    // playing keeps the track.
    EXPECT_FALSE(state->SetAnimation(0, "Dance", Repeat::Loop).IsValid());
    EXPECT_FALSE(state->AddAnimation(0, "Dance", Repeat::Loop, 0).IsValid());
    EXPECT_EQ(state->GetCurrent(0).AnimationName(), "Idle");
    EXPECT_TRUE(capture.Contains("no animation \"Dance\""));
}

} // namespace
} // namespace engine
