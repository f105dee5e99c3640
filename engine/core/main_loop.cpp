#include "engine/core/main_loop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace engine {

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::PostedResults: return "posted results";
    case FramePhase::PerFrame: return "per-frame callbacks";
    case FramePhase::Routines: return "routines";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::Animation: return "animation";
    case FramePhase::BoneFollowers: return "bone followers";
    case FramePhase::Layout: return "layout";
    case FramePhase::Render: return "render";
    case FramePhase::DeferredDestroys: return "deferred destroys";
    }
    return "?";
}

MainLoop::MainLoop(ClockMode mode) : m_clock(mode), m_routines(m_clock) {}

HookId MainLoop::AddHook(FramePhase phase, Hook hook, LifetimeRef owner) {
    assert(hook && "MainLoop::AddHook needs a callable hook");
    HookEntry entry;
    entry.id = m_nextHookId++;
    entry.hook = std::move(hook);
    entry.owner = owner;
    // FrameCount is the number of the frame running now (0 before the first one).
    entry.firstFrame = m_inFrame ? m_clock.FrameCount() + 1 : 0;
    m_hooks[static_cast<size_t>(phase)].push_back(std::move(entry));
    return m_hooks[static_cast<size_t>(phase)].back().id;
}

bool MainLoop::RemoveHook(HookId id) {
    for (auto& hooks : m_hooks) {
        for (auto& entry : hooks) {
            if (entry.id == id && !entry.removed) {
                entry.removed = true;
                return true;
            }
        }
    }
    return false;
}

size_t MainLoop::HookCount(FramePhase phase) const {
    const auto& hooks = m_hooks[static_cast<size_t>(phase)];
    return static_cast<size_t>(std::count_if(hooks.begin(), hooks.end(), [](const HookEntry& entry) {
        return !entry.removed && !entry.owner.Expired();
    }));
}

void MainLoop::RunPhase(FramePhase phase) {
    auto& hooks = m_hooks[static_cast<size_t>(phase)];
    // Index loop: a hook may add hooks to this very phase (they wait for the next frame).
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].removed) continue;
        if (hooks[i].owner.Expired()) {
            hooks[i].removed = true;
            continue;
        }
        if (hooks[i].firstFrame > m_clock.FrameCount()) continue;
        // Copy: the hook may add hooks and so move the vector under our feet.
        Hook hook = hooks[i].hook;
        // A failing hook is reported and the frame goes on.
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Error(std::string("frame hook in phase '") + FramePhaseName(phase) + "' failed: " + error.what());
        }
    }
    std::erase_if(hooks, [](const HookEntry& entry) { return entry.removed; });
}

void MainLoop::RunFrame() {
    assert(!m_inFrame && "MainLoop::RunFrame must not be called from inside a frame");
    m_inFrame = true;
    // One frame, always in this order:
    //   clock advance (frame count + 1, delta = 1/60 s headless or measured in a window),
    //   input, posted results (from worker threads), per-frame callbacks, routines, tweens,
    //   animation, bone followers, layout, render, deferred destroys.
    // Work queued during a phase for a later one (a posted result, a destroy) lands in that
    // phase; anything queued for an earlier phase waits for the next frame.
    m_clock.BeginFrame();
    RunPhase(FramePhase::Input);
    m_posted.Drain();
    RunPhase(FramePhase::PostedResults);
    RunPhase(FramePhase::PerFrame);
    m_routines.Update();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::BoneFollowers);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::DeferredDestroys);
    m_inFrame = false;
}

void MainLoop::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && !m_quitRequested; ++i) RunFrame();
}

int64_t MainLoop::Run(Pacing pacing, int64_t frameLimit) {
    int64_t frames = 0;
    double paceStart = Clock::MonotonicSeconds();
    int64_t pacedFrames = 0;
    while (!m_quitRequested && (frameLimit < 0 || frames < frameLimit)) {
        RunFrame();
        ++frames;
        if (pacing != Pacing::RealTime) continue;
        ++pacedFrames;
        // Pace against a start point, not the previous frame, so small oversleeps do not add up;
        // after a long stall start over instead of racing to catch up.
        const double now = Clock::MonotonicSeconds();
        const double due = paceStart + static_cast<double>(pacedFrames) * Clock::kFixedStep;
        if (now - due > kMaximumPaceLag) {
            paceStart = now;
            pacedFrames = 0;
        } else if (due > now) {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        }
    }
    return frames;
}

} // namespace engine
