/*
 * Tests the frame loop: the order of phases, hooks that come and go, results posted from other
 * threads, the ways a run ends and how a throwing hook is contained. A frame advances the clock
 * first and then runs the phases in a fixed order. Hooks and callbacks append to lists or
 * counters, which the tests compare after the frames have run.
 */
#include "engine/core/main_loop.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

TEST(MainLoop, RunsPhasesInTheDocumentedOrderAndHooksInRegistrationOrder) {
    MainLoop loop(ClockMode::Fixed);
    std::vector<std::string> order;
    // Registered out of order on purpose.
    for (FramePhase phase : {FramePhase::DeferredDestroys, FramePhase::Render, FramePhase::Layout,
                             FramePhase::BoneFollowers, FramePhase::Animation, FramePhase::Tweens,
                             FramePhase::Routines, FramePhase::PerFrame, FramePhase::PostedResults,
                             FramePhase::Input}) {
        // The phase is captured by value, because the loop variable is gone by the time the hook
        // runs.
        loop.AddHook(phase, [&order, phase] { order.push_back(FramePhaseName(phase)); });
    }
    loop.AddHook(FramePhase::Tweens, [&] { order.push_back("tweens 2"); });
    // The loop's own work in a phase comes before the hooks of that phase, so "posted" is expected
    // ahead of "posted results", and "routine" ahead of "routines".
    loop.PostedResults().Post([&] { order.push_back("posted"); });
    // Start runs steps at once up to the first wait; without WaitFrames the entry would be added
    // before the frame begins.
    loop.GetRoutines().Start(RoutineSteps().WaitFrames(1).Call([&] { order.push_back("routine"); }));
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "posted", "posted results", "per-frame callbacks", "routine",
                                               "routines", "tweens", "tweens 2", "animation", "bone followers",
                                               "layout", "render", "deferred destroys"}));
}

TEST(MainLoop, HooksAddedOrRemovedDuringAFrameTakeEffectSafely) {
    MainLoop loop(ClockMode::Fixed);
    std::vector<std::string> calls;
    // Declared ahead of the first hook, whose callback captures it by reference; the real id is
    // filled in before a frame runs.
    HookId second = kNoHook;
    HookId first = loop.AddHook(FramePhase::PerFrame, [&] {
        calls.push_back("first@" + std::to_string(loop.GetClock().FrameCount()));
        if (loop.GetClock().FrameCount() == 1) {
            loop.RemoveHook(second); // removed before its turn in this frame
            // Added while its own phase is running, the new hook waits for the next frame, hence
            // "late@2" as its first entry.
            loop.AddHook(FramePhase::PerFrame, [&] { calls.push_back("late@" + std::to_string(loop.GetClock().FrameCount())); });
        }
        // The callback removes the hook it is running in; the hooks after it still get their turn
        // in this frame.
        if (loop.GetClock().FrameCount() == 2) loop.RemoveHook(first); // removes itself
    });
    second = loop.AddHook(FramePhase::PerFrame, [&] { calls.push_back("second"); });
    loop.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "first@2", "late@2", "late@3"}));
    EXPECT_FALSE(loop.RemoveHook(second));
    // Only the late hook is left.
    EXPECT_EQ(loop.HookCount(FramePhase::PerFrame), 1u);
}

TEST(MainLoop, HookBoundToAnOwnerStopsWithIt) {
    MainLoop loop(ClockMode::Fixed);
    int calls = 0;
    {
        // The hook holds a reference to this lifetime, which ends with the block; no RemoveHook
        // call is needed.
        Lifetime owner;
        loop.AddHook(FramePhase::Layout, [&] { ++calls; }, owner.Ref());
        loop.RunFrames(2);
    }
    loop.RunFrames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(loop.HookCount(FramePhase::Layout), 0u);
}

TEST(MainLoop, ResultPostedFromAWorkerRunsOnTheMainThreadAtTheNextFrame) {
    MainLoop loop(ClockMode::Fixed);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int64_t ranInFrame = -1;
    FrameFlag flag;
    std::thread worker([&] {
        loop.PostedResults().Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = loop.GetClock().FrameCount();
        });
        flag.Set();
    });
    // Joining first guarantees that the post has arrived, and makes it safe to read the variables
    // here without a lock.
    worker.join();
    EXPECT_EQ(ranInFrame, -1); // nothing runs on the worker or before the frame
    EXPECT_EQ(loop.PostedResults().PendingCount(), 1u);
    loop.RunFrame();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(ranInFrame, 1);
    // Take reads and clears the flag, so the second call finds nothing.
    EXPECT_TRUE(flag.Take());
    EXPECT_FALSE(flag.Take());
}

TEST(MainLoop, ManyWorkersPostWithoutLossAndAPostFromAResultWaitsAFrame) {
    MainLoop loop(ClockMode::Fixed);
    int count = 0;
    std::vector<std::thread> workers;
    // Four workers with 250 posts each give 1000. The counter can be a plain int, because the
    // increments run on the main thread inside RunFrame.
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) loop.PostedResults().Post([&] { ++count; });
        });
    }
    for (auto& worker : workers) worker.join();
    bool chained = false;
    // The inner post is made while results are being run. Holding it back for a frame keeps
    // results that post again from trapping the loop in one phase.
    loop.PostedResults().Post([&] { loop.PostedResults().Post([&] { chained = true; }); });
    loop.RunFrame();
    EXPECT_EQ(count, 1000);
    EXPECT_FALSE(chained);
    loop.RunFrame();
    EXPECT_TRUE(chained);
}

TEST(MainLoop, RunStopsOnQuitOrAtTheFrameLimit) {
    MainLoop loop(ClockMode::Fixed);
    loop.AddHook(FramePhase::PerFrame, [&] {
        if (loop.GetClock().FrameCount() == 5) loop.RequestQuit();
    });
    // Run returns the number of frames it ran, including the one that asked to quit.
    EXPECT_EQ(loop.Run(Pacing::AsFastAsPossible, 100), 5);
    loop.ClearQuitRequest();
    // The limit counts the frames of this call and not the clock's total, which is already past 3.
    EXPECT_EQ(loop.Run(Pacing::AsFastAsPossible, 3), 3);
    // Real-time pacing: 6 frames take about 0.1 s of real time.
    const double start = Clock::MonotonicSeconds();
    loop.Run(Pacing::RealTime, 6);
    // Only a lower bound, since a busy machine may take longer; 0.09 leaves a margin under 6/60 s.
    EXPECT_GE(Clock::MonotonicSeconds() - start, 0.09);
}

TEST(MainLoop, AFailingHookIsLoggedAndTheFrameGoesOn) {
    MainLoop loop(ClockMode::Fixed);
    LogCapture capture;
    int after = 0;
    // Throws in each frame. Render comes later in the same frame and must still run, and the
    // failing hook stays registered, so two messages are expected.
    loop.AddHook(FramePhase::Layout, [] { throw std::runtime_error("bad layout"); });
    loop.AddHook(FramePhase::Render, [&] { ++after; });
    loop.RunFrames(2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(capture.Count("phase 'layout' failed: bad layout"), 2);
}
