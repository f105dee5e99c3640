#pragma once
// The frame. MainLoop owns the clock, the posted-results queue and the routine host, and runs
// every other service through hooks registered into named phases.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/lifetime.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routines.h"

namespace engine {

// The phases of a frame, in the order they run.
enum class FramePhase {
    Input,            // window or script input, then the UI event system
    PostedResults,    // results posted from worker threads (MainLoop drains its queue first)
    PerFrame,         // per-frame callbacks of game objects
    Routines,         // the routine host (MainLoop runs it first), then hooks
    Tweens,           // the tween manager
    Animation,        // skeletal animation and screen clips
    BoneFollowers,    // nodes that follow bones
    Layout,           // layout groups, fitters, world rectangles
    Render,           // drawing the canvases (a headless host may skip frames nobody looks at)
    DeferredDestroys, // nodes and panels destroyed during the frame go now
};
constexpr size_t kFramePhaseCount = static_cast<size_t>(FramePhase::DeferredDestroys) + 1;
const char* FramePhaseName(FramePhase phase);

using HookId = uint64_t;
constexpr HookId kNoHook = 0;

enum class Pacing {
    AsFastAsPossible, // headless default: fixed steps, no sleeping
    RealTime,         // sleep so frames take at least 1/60 s of real time (window, --realtime)
};

class MainLoop {
public:
    using Hook = std::function<void()>;

    explicit MainLoop(ClockMode mode = ClockMode::Fixed);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    MainThreadQueue& PostedResults() { return m_posted; }
    Routines& GetRoutines() { return m_routines; }
    // Expires when the loop is destroyed (for services that may outlive it).
    LifetimeRef Lifetime() const { return m_life.Ref(); }

    // Adds a hook to a phase. Hooks of a phase run in the order they were added; a hook added
    // during a frame first runs on the next frame. With a bound owner the hook is dropped once the
    // owner has expired and is never called after that.
    HookId AddHook(FramePhase phase, Hook hook, LifetimeRef owner = {});
    // Removes a hook; safe from inside any hook (a removed hook is not called again, not even
    // later in the same frame). Returns false when there is no such hook.
    bool RemoveHook(HookId id);
    size_t HookCount(FramePhase phase) const;

    // Runs one whole frame (see the order in main_loop.cpp).
    void RunFrame();
    void RunFrames(int64_t count);
    // Real-time pacing that falls further behind than this (seconds) starts over from now.
    static constexpr double kMaximumPaceLag = 0.25;
    // Runs frames until RequestQuit or, when given, until frameLimit frames have run.
    // Returns the number of frames run.
    int64_t Run(Pacing pacing, int64_t frameLimit = -1);
    // The current frame finishes; Run returns after it.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    void ClearQuitRequest() { m_quitRequested = false; }

private:
    struct HookEntry {
        HookId id = kNoHook;
        Hook hook;
        LifetimeRef owner;
        int64_t firstFrame = 0;
        bool removed = false;
    };
    void RunPhase(FramePhase phase);

    Clock m_clock;
    MainThreadQueue m_posted;
    Routines m_routines;
    std::array<std::vector<HookEntry>, kFramePhaseCount> m_hooks;
    HookId m_nextHookId = 1;
    bool m_inFrame = false;
    bool m_quitRequested = false;
    engine::Lifetime m_life;
};

} // namespace engine
