/*
 * Exercises the tween manager on a fixed clock: single tweens, sequences, loops, delays, timers,
 * paths, kills and lifetimes. A test starts tweens whose setters reach its local variables, steps
 * the loop, then compares the values and often a list of recorded events. As a frame is 1/60 s, an
 * event logged as "move@30" happened at 0.5 s, so the expected strings check order and time
 * together. Locals captured by reference must outlive the frames that are run, unless the tween
 * has an owner whose destruction ends it.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/catmull_rom.h"

using namespace engine;

namespace {

// Something a tween animates, with the lifetime a node would have.
struct Target {
    Vec2 position;
    float scale = 1;
    Color color = Color::White();
    // Its Ref() goes to SetOwner, which ties a tween to this object: when the Target dies, the
    // tween stops calling its setter.
    Lifetime lifetime;
};

struct Fixture : ::testing::Test {
    MainLoop loop{ClockMode::Fixed};
    TweenManager tweens;
    std::vector<std::string> events;

    Fixture() { tweens.AttachTo(loop); }
    int64_t Frame() const { return loop.GetClock().FrameCount(); }
    // The frame number is read when the callback runs, not when it is made. The label is captured
    // by value because the callback outlives this call.
    std::function<void()> Record(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Frame())); };
    }
    // The getter and setter hold t by reference, so the owner is what keeps them from running
    // after t is gone.
    Tween MovePosition(Target& t, Vec2 to, double seconds) {
        return tweens.To([&t] { return t.position; }, [&t](Vec2 v) { t.position = v; }, to, seconds)
            .SetOwner(t.lifetime.Ref());
    }
    Tween Scale(Target& t, float to, double seconds) {
        return tweens.To([&t] { return t.scale; }, [&t](float v) { t.scale = v; }, to, seconds).SetOwner(t.lifetime.Ref());
    }
};

using TweenTest = Fixture;

} // namespace

// A frame advances 1/60 s before the tweens run; a tween created before the first frame has run
// 1 s by the end of frame 60.
TEST_F(TweenTest, SequenceOfMoveDelayAndScaleCompletesAtOneSecondWithCallbacksInOrder) {
    Target target;
    Sequence sequence = tweens.CreateSequence();
    // The steps lie end to end: the move from 0 to 0.5 s, the wait to 0.75 s, the scale to 1 s and
    // the callback at 1 s. In frames the borders are 30, 45 and 60.
    sequence.Append(MovePosition(target, {100, 50}, 0.5).SetEase(Ease::Linear).OnComplete(Record("move")))
        .AppendInterval(0.25)
        .Append(Scale(target, 2, 0.25).OnStart(Record("scale start")).OnComplete(Record("scale")))
        .AppendCallback(Record("callback"));
    sequence.OnComplete(Record("sequence"));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);

    loop.RunFrames(15);
    // Frame 15 is 0.25 s, half of a linear move to x = 100.
    EXPECT_NEAR(target.position.x, 50, 1e-3);
    EXPECT_EQ(target.scale, 1);
    loop.RunFrames(30); // 0.75 s: moved, waiting
    EXPECT_EQ(target.position, (Vec2{100, 50}));
    EXPECT_EQ(target.scale, 1);
    loop.RunFrames(14);
    // Frame 59, one short of the end.
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_LT(target.scale, 2);
    loop.RunFrame(); // frame 60
    EXPECT_FLOAT_EQ(target.scale, 2);
    EXPECT_FALSE(sequence.IsActive());
    // Three events share frame 60 in a fixed order: the step's own completion, the appended
    // callback, then the completion of the sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"move@30", "scale start@45", "scale@60", "callback@60", "sequence@60"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceJoinInsertAndPrependPlaceStepsOnTheTimeline) {
    Target a, b;
    Sequence sequence = tweens.CreateSequence();
    // Join starts b together with the step appended before it, while Insert takes a time on the
    // timeline. PrependInterval then shifts what is already placed by 0.5 s: b ends at 0.25 + 0.5
    // = 0.75 s (frame 45), a at 1 s (frame 60) and the inserted tween at 0.75 + 0.25 + 0.5 = 1.5 s
    // (frame 90).
    sequence.Append(MovePosition(a, {10, 0}, 0.5).OnComplete(Record("a")))
        .Join(Scale(b, 3, 0.25).OnComplete(Record("b")))
        .Insert(0.75, tweens.Value(0, 1, 0.25, [](float) {}).OnComplete(Record("inserted")))
        .InsertCallback(0.25, Record("at quarter"))
        .PrependInterval(0.5);
    sequence.OnComplete(Record("done"));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.5);
    loop.RunFrames(120);
    EXPECT_EQ(events, (std::vector<std::string>{"b@45", "at quarter@45", "a@60", "inserted@90", "done@90"}));
}

TEST_F(TweenTest, YoyoReturnsToTheStartAndRestartEndsAtTheEnd) {
    float yoyo = 0, restart = 0;
    int yoyoSteps = 0, restartSteps = 0, completes = 0;
    // The second yoyo loop runs backwards, so two loops of 0.5 s end at 0 on frame 60. The three
    // restart loops below take 0.25 s each and end at 10 on frame 45.
    tweens.FromTo([&](float v) { yoyo = v; }, 0, 10, 0.5)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++yoyoSteps; })
        .OnComplete([&] { ++completes; });
    tweens.FromTo([&](float v) { restart = v; }, 0, 10, 0.25)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++restartSteps; });
    loop.RunFrames(30);
    EXPECT_FLOAT_EQ(yoyo, 10); // top of the first loop
    EXPECT_EQ(yoyoSteps, 1);
    EXPECT_NEAR(restart, 0, 1e-3); // second loop ended, third starts from the start
    loop.RunFrames(15);
    // Frame 45 is in the middle of the yoyo's way back.
    EXPECT_LT(yoyo, 10);
    EXPECT_GT(yoyo, 0);
    EXPECT_NEAR(restart, 10, 1e-3);
    EXPECT_EQ(restartSteps, 3);
    loop.RunFrames(15);
    EXPECT_EQ(yoyo, 0);
    // The step callback fires once per loop, the completion callback once after the last loop.
    EXPECT_EQ(yoyoSteps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, YoyoingSequenceReturnsToTheStartAndReplaysItsSteps) {
    Target target;
    int moveCompletes = 0;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(MovePosition(target, {10, 0}, 0.25).OnComplete([&] { ++moveCompletes; }))
        .Append(Scale(target, 2, 0.25));
    // One pass takes 0.5 s. Odd loops run forward and end with both steps done, at frames 30 and
    // 90; even loops end with both undone, at 60 and 120.
    sequence.SetLoops(4, LoopType::Yoyo);
    loop.RunFrames(30);
    EXPECT_EQ(target.position.x, 10);
    EXPECT_EQ(target.scale, 2);
    loop.RunFrames(30);
    EXPECT_EQ(target.position.x, 0);
    EXPECT_EQ(target.scale, 1);
    loop.RunFrames(60);
    EXPECT_EQ(target.position.x, 0);
    EXPECT_EQ(target.scale, 1);
    EXPECT_EQ(moveCompletes, 2); // once per forward loop
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, DestroyingTheOwnerKillsItsTweensSilently) {
    auto target = std::make_unique<Target>();
    int callbacks = 0;
    // Update, complete and kill callbacks share one counter, so the comparison further down shows
    // that none of them runs once the owner is gone, not even OnKill.
    MovePosition(*target, {100, 0}, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(Scale(*target, 5, 1)).AppendCallback([&] { ++callbacks; });
    sequence.SetOwner(target->lifetime.Ref());
    loop.RunFrames(10);
    const int before = callbacks;
    // The scale is a step of the sequence and is not counted by itself: the move and the sequence
    // make 2.
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    target.reset(); // a setter call after this would be a use after free
    loop.RunFrames(100);
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, OwnerDestroyedFromItsOwnTweenCallbackStopsAtOnce) {
    auto target = std::make_unique<Target>();
    int updates = 0;
    // The owner dies inside the callback, while the manager is still busy with this tween. The
    // count has to stay at 3, with no further update and no completion.
    Tween tween = MovePosition(*target, {10, 0}, 1).OnUpdate([&] {
        if (++updates == 3) target.reset();
    });
    tween.OnComplete([&] { ADD_FAILURE() << "no completion after the owner is gone"; });
    loop.RunFrames(80);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithOrWithoutCompletingAndRewind) {
    float a = 0, b = 0, c = 0;
    int completes = 0;
    Tween stop = tweens.FromTo([&](float v) { a = v; }, 0, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tween finish = tweens.FromTo([&](float v) { b = v; }, 0, 10, 1).OnComplete([&] { ++completes; });
    // Without auto-kill the tween outlives its end, so the same handle can still be restarted
    // after it completes.
    Tween rewound = tweens.FromTo([&](float v) { c = v; }, 5, 10, 1).SetAutoKill(false);
    loop.RunFrames(30);
    // At 0.5 s a plain kill leaves a at 5 and skips OnComplete. KillMode::Complete takes b to its
    // end value and does call OnComplete, so completes is 1 and not 2.
    stop.Kill();
    finish.Kill(KillMode::Complete);
    EXPECT_NEAR(a, 5, 1e-3);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(stop.IsActive());
    stop.Kill(KillMode::Complete); // a dead handle does nothing
    EXPECT_EQ(completes, 1);

    rewound.Rewind();
    EXPECT_EQ(c, 5);
    loop.RunFrames(10);
    EXPECT_EQ(c, 5); // paused after a rewind
    rewound.Play();
    // The 30 frames from before the rewind no longer count: the way from 5 to 10 takes a full 60
    // again.
    loop.RunFrames(60);
    EXPECT_EQ(c, 10);
    EXPECT_TRUE(rewound.IsComplete());
    EXPECT_TRUE(rewound.IsActive()); // kept: no auto-kill
    rewound.Restart();
    loop.RunFrame();
    EXPECT_LT(c, 10);
}

TEST_F(TweenTest, DelayTimeKindsDelayedCallAndTimer) {
    float scaled = 0, unscaled = 0;
    tweens.FromTo([&](float v) { scaled = v; }, 0, 1, 0.5).SetDelay(0.5).OnStart(Record("delayed start"));
    tweens.FromTo([&](float v) { unscaled = v; }, 0, 1, 0.5).SetTimeKind(TimeKind::Unscaled).OnComplete(Record("unscaled"));
    tweens.DelayedCall(0.25, Record("call"));
    std::vector<int> ticks;
    Tween timer = tweens.Timer(0.1, 3, [&](int index) { ticks.push_back(index); });
    timer.OnComplete(Record("timer done"));
    // A count of -1 repeats until the timer is killed. A beat every 0.5 s of scaled time falls on
    // frames 60 and 120.
    Tween forever = tweens.Timer(0.5, -1, [&](int) { Record("beat")(); });
    // At half speed 60 frames make 0.5 s of scaled time. The 0.25 s call lands on frame 30 and the
    // timer's third tick, at 0.3 s, on frame 36. The unscaled tween ignores this and needs 30
    // frames for its 0.5 s.
    loop.GetClock().SetTimeScale(0.5f);
    loop.RunFrames(60);
    EXPECT_EQ(scaled, 0); // 0.5 s of scaled time has only just ended the delay
    EXPECT_EQ(unscaled, 1);
    loop.RunFrames(60);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));
    // Events that share a frame come out here in the order their tweens were created: "unscaled"
    // before "call", "delayed start" before "beat".
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled@30", "call@30", "timer done@36", "delayed start@60", "beat@60",
                                           "beat@120"}));
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndStartNewOnes) {
    float value = 0;
    Tween other = tweens.FromTo([&](float v) { value = v; }, 0, 1, 1);
    int started = 0;
    // Declared before it is assigned, so that the lambda can capture it by reference and kill the
    // tween it is called from.
    Tween self;
    self = tweens.FromTo([](float) {}, 0, 1, 1).OnUpdate([&] {
        other.Kill();
        self.Kill();
        tweens.DelayedCall(0, [&] { ++started; });
    });
    loop.RunFrames(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    // One start means OnUpdate ran once, so the kill took effect before the second frame. The call
    // with zero delay, made from inside the callback, still ran within the three frames.
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, RelativeTweenAndKillTweensOfTarget) {
    Target target;
    target.position = {5, 5};
    MovePosition(target, {10, -5}, 0.25).SetRelative().SetTarget(&target);
    Scale(target, 4, 10).SetTarget(&target);
    loop.RunFrames(15);
    // A relative end value is added to the start: {5, 5} + {10, -5} = {15, 0}.
    EXPECT_EQ(target.position, (Vec2{15, 0}));
    // The move ended at frame 15 and was removed, so the scale tween is the one left to rewind.
    EXPECT_EQ(tweens.RewindTweensOf(&target), 1);
    EXPECT_EQ(target.scale, 1);
    loop.RunFrames(5);
    EXPECT_EQ(target.scale, 1); // rewound tweens wait, paused
    EXPECT_EQ(tweens.KillTweensOf(&target), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PathTweenPassesThroughEveryPointAtAnEvenSpeed) {
    Vec2 at{0, 0};
    std::vector<Vec2> visited;
    // The path begins at the getter's value, {0, 0}, and goes on through the listed points.
    tweens.Path([&] { return at; }, [&](Vec2 v) { at = v; }, {{100, 0}, {100, 100}}, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { visited.push_back(at); });
    loop.RunFrames(60);
    EXPECT_EQ(at, (Vec2{100, 100}));
    ASSERT_EQ(visited.size(), 60u);
    float closest = 1e9f;
    // The path is at least 200 long and takes 60 frames, over 3 units per frame on average, so no
    // frame has to land on {100, 0} itself. The distance is |dx| + |dy|.
    for (Vec2 v : visited) closest = std::min(closest, std::abs(v.x - 100) + std::abs(v.y));
    EXPECT_LT(closest, 3.f); // goes by the middle point
    // Even speed: the steps are about as long as each other.
    auto step = [&](size_t i) { return std::hypot(visited[i + 1].x - visited[i].x, visited[i + 1].y - visited[i].y); };
    EXPECT_NEAR(step(10), step(45), step(10) * 0.15f);
}

TEST(CatmullRomPath, InterpolatesItsPointsAndHandlesShortLists) {
    CatmullRomPath path({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(path.SegmentPoint(0, 0), (Vec2{0, 0}));
    EXPECT_EQ(path.SegmentPoint(0, 1), (Vec2{1, 1}));
    EXPECT_EQ(path.SegmentPoint(1, 1), (Vec2{2, 0}));
    // The two straight chords alone measure 2 * sqrt(2) = 2.828, and a curve through the same
    // points cannot be shorter.
    EXPECT_GT(path.Length(), 2.8f);
    EXPECT_NEAR(path.PointAtDistanceFraction(0.5f).x, 1, 1e-3);
    // A single point is returned as it is for a fraction along the path, and an empty path gives
    // {0, 0}.
    EXPECT_EQ(CatmullRomPath({{3, 4}}).PointAtDistanceFraction(0.5f), (Vec2{3, 4}));
    EXPECT_EQ(CatmullRomPath().PointAtDistanceFraction(0.5f), (Vec2{0, 0}));
}

TEST_F(TweenTest, StepsCannotJoinAStartedSequenceOrTwoSequences) {
    LogCapture capture;
    Target target;
    Tween move = MovePosition(target, {1, 1}, 0.5);
    Sequence first = tweens.CreateSequence();
    Sequence second = tweens.CreateSequence();
    first.Append(move);
    // The move already belongs to first, so second refuses it with a log line. It goes on playing
    // in first, as the end position shows.
    second.Append(move);
    EXPECT_TRUE(capture.Contains("cannot become a step"));
    loop.RunFrame();
    // One frame has run, so first has started and takes no more steps.
    first.Append(Scale(target, 2, 1));
    EXPECT_TRUE(capture.Contains("before it starts"));
    loop.RunFrames(40);
    EXPECT_EQ(target.position, (Vec2{1, 1}));
}

TEST_F(TweenTest, AThrowingCallbackKillsOnlyItsOwnTween) {
    LogCapture capture;
    float other = 0;
    Tween bad = tweens.FromTo([](float) {}, 0, 1, 1).OnUpdate([] { throw std::runtime_error("callback broke"); });
    tweens.FromTo([&](float v) { other = v; }, 0, 1, 0.5);
    loop.RunFrames(40);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1);
    // The tween dies at its first throw; if it lived on, each later frame would log the message
    // again. The exception does not leave RunFrames, so the other tween still finishes.
    EXPECT_EQ(capture.Count("callback broke"), 1);
}

TEST(TweenManager, LoopAndManagerMayBeDestroyedInEitherOrder) {
    auto loop = std::make_unique<MainLoop>(ClockMode::Fixed);
    {
        TweenManager tweens;
        tweens.AttachTo(*loop);
        // Still pending when the manager goes out of scope, so the manager is destroyed with work
        // left.
        tweens.DelayedCall(1, [] {});
        loop->RunFrame();
    }
    loop->RunFrames(2); // the hook went with the manager
    EXPECT_EQ(loop->HookCount(FramePhase::Tweens), 0u);
    auto tweens = std::make_unique<TweenManager>();
    tweens->AttachTo(*loop);
    // Now the loop goes first, and the manager's destructor runs with the loop already gone.
    loop.reset();
    tweens.reset();
}
