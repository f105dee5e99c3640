/*
 * Tests routines that wait across frames, written either as coroutines with co_await or as chains
 * of RoutineSteps. Start runs a routine at once up to its first wait; each later frame resumes it
 * in the routine phase when its wait is over. A routine ends by finishing, by Cancel, with its
 * owner or through an exception, and the tests check that an ended one is not resumed.
 */
#include "engine/core/routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"

using namespace engine;

namespace {

// The parameters are copied into the coroutine's frame and survive the wait, but what the two
// pointers refer to must outlive the routine.
Routine WaitThenMark(double seconds, int64_t* endFrame, const Clock* clock) {
    co_await WaitSeconds(seconds);
    *endFrame = clock->FrameCount();
}

} // namespace

// Frames count from 1: FrameCount() is 0 before the first RunFrame ("frame 0", where the routine
// starts) and N during the N-th RunFrame. Each headless frame adds 1/60 s before the routines run,
// so after N frames 1.5 s has passed exactly when N = 90.
TEST(Routines, WaitOfOneAndAHalfSecondsStartedOnFrameZeroEndsOnFrameNinety) {
    MainLoop loop(ClockMode::Fixed);
    int64_t endFrame = -1;
    loop.GetRoutines().Start(WaitThenMark(1.5, &endFrame, &loop.GetClock()));
    // 89 frames make about 1.483 s, just short of the wait.
    loop.RunFrames(89);
    EXPECT_EQ(endFrame, -1);
    loop.RunFrame();
    EXPECT_EQ(endFrame, 90);
    EXPECT_EQ(loop.GetRoutines().RunningCount(), 0u);
}

TEST(Routines, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    MainLoop loop(ClockMode::Fixed);
    loop.GetClock().SetTimeScale(0.5f);
    std::vector<std::string> order;
    loop.GetRoutines().Start(RoutineSteps().Wait(1.0).Call([&] { order.push_back("scaled@" + std::to_string(loop.GetClock().FrameCount())); }));
    loop.GetRoutines().Start(RoutineSteps().Wait(1.0, TimeKind::Unscaled).Call([&] {
        order.push_back("unscaled@" + std::to_string(loop.GetClock().FrameCount()));
    }));
    // At half scale one second of scaled time takes 120 frames, against 60 unscaled; ten more are
    // run as a margin.
    loop.RunFrames(130);
    EXPECT_EQ(order, (std::vector<std::string>{"unscaled@60", "scaled@120"}));
}

TEST(Routines, StepsRunInOrderAcrossFramesWithNestedSequencesAndRepeats) {
    MainLoop loop(ClockMode::Fixed);
    std::vector<std::string> log;
    // Makes a callback that notes the name and the frame in which it runs. The name is captured by
    // value, since the parameter is gone once this lambda returns.
    auto at = [&](std::string what) {
        return [&, what] { log.push_back(what + "@" + std::to_string(loop.GetClock().FrameCount())); };
    };
    bool ready = false;
    // The per-frame phase comes before the routine phase, so WaitUntil sees the change within
    // frame 10 itself.
    loop.AddHook(FramePhase::PerFrame, [&] { ready = loop.GetClock().FrameCount() >= 10; });
    RoutineSteps inner;
    // Repeat(2) means two passes in total, which give tick@11 and tick@12.
    inner.WaitFrames(1).Call(at("tick")).Repeat(2);
    loop.GetRoutines().Start(RoutineSteps()
                                 .Call(at("start"))
                                 .WaitFrames(3)
                                 .Call(at("frames"))
                                 .WaitUntil([&] { return ready; })
                                 .Call(at("ready"))
                                 .Then(inner)
                                 .Call(at("end")));
    loop.RunFrames(20);
    // Steps without a wait between them share a frame, so "end" follows the last tick in frame 12.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "frames@3", "ready@10", "tick@11", "tick@12", "end@12"}));
}

TEST(Routines, CoroutinesNestAndAnInfiniteRepeatWithoutWaitsYieldsEachFrame) {
    MainLoop loop(ClockMode::Fixed);
    std::vector<int64_t> frames;
    // A coroutine lambda reaches its captures through the lambda object, so child and parent are
    // named locals that live until the routines are done; a temporary would be gone at the first
    // resume.
    auto child = [&]() -> Routine {
        co_await NextFrame();
        frames.push_back(loop.GetClock().FrameCount());
    };
    auto parent = [&]() -> Routine {
        co_await child();
        co_await child();
        // The minus sign marks the parent's entry. It continues in the same frame in which the
        // second child ends, hence 2 followed by -2.
        frames.push_back(-loop.GetClock().FrameCount());
    };
    loop.GetRoutines().Start(parent());
    int calls = 0;
    // With no wait in the chain, the repeat itself has to give way after each pass, or Start would
    // never return.
    const RoutineId forever = loop.GetRoutines().Start(RoutineSteps().Call([&] { ++calls; }).Repeat(RoutineSteps::kInfinite));
    loop.RunFrames(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, -2}));
    EXPECT_EQ(calls, 6); // once at start, then once per frame
    EXPECT_TRUE(loop.GetRoutines().Cancel(forever));
    EXPECT_FALSE(loop.GetRoutines().Cancel(forever));
}

TEST(Routines, OwnerDestroyedStopsTheRoutineWithoutResumingIt) {
    MainLoop loop(ClockMode::Fixed);
    auto owner = std::make_unique<Lifetime>();
    int ticks = 0;
    auto alive = std::make_shared<int>(0);
    // The pointer is a parameter so that its copy lives in the coroutine's frame; the use count
    // then tells whether that frame has been destroyed.
    auto routine = [&](std::shared_ptr<int> keep) -> Routine {
        (void)keep;
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    const RoutineId id = loop.GetRoutines().Start(routine(alive), owner->Ref());
    loop.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    // From here on the routine must not reach its next ++ticks, so the count stays at 3.
    owner.reset();
    loop.RunFrames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(loop.GetRoutines().IsRunning(id));
    EXPECT_EQ(alive.use_count(), 1); // the coroutine frame (and its copy) is gone
}

TEST(Routines, CancelFromOutsideAndFromInsideItself) {
    MainLoop loop(ClockMode::Fixed);
    auto& routines = loop.GetRoutines();
    int outside = 0, inside = 0;
    const RoutineId a = routines.Start(RoutineSteps().WaitFrames(1).Call([&] { ++outside; }).Repeat(RoutineSteps::kInfinite));
    // Declared first because the callback needs the id that Start returns. The leading WaitFrames
    // makes sure the callback runs only after the assignment.
    RoutineId b = kNoRoutine;
    b = routines.Start(RoutineSteps()
                           .WaitFrames(1)
                           .Call([&] {
                               ++inside;
                               // Cancels the routine while its own callback is still running; the
                               // repeat must not begin a third pass.
                               if (inside == 2) routines.Cancel(b);
                           })
                           .Repeat(RoutineSteps::kInfinite));
    loop.RunFrames(2);
    routines.Cancel(a);
    loop.RunFrames(3);
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST(Routines, AThrowingRoutineIsLoggedAndStoppedWhileOthersGoOn) {
    MainLoop loop(ClockMode::Fixed);
    LogCapture capture;
    int other = 0;
    auto bad = []() -> Routine {
        // The wait moves the throw out of Start and into a frame, where the other routines are
        // running too.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    loop.GetRoutines().Start(bad());
    // Here the exception comes from a wait condition and not from a step; it has to be caught and
    // logged just the same.
    loop.GetRoutines().Start(RoutineSteps().WaitUntil([]() -> bool { throw std::runtime_error("broken condition"); }));
    loop.GetRoutines().Start(RoutineSteps().WaitFrames(2).Call([&] { ++other; }));
    loop.RunFrames(3);
    EXPECT_TRUE(capture.Contains("broken step"));
    EXPECT_TRUE(capture.Contains("broken condition"));
    EXPECT_EQ(other, 1);
    // Two were stopped by their exceptions, and the third finished in frame 2.
    EXPECT_EQ(loop.GetRoutines().RunningCount(), 0u);
}
