#pragma once
// The state behind a Tween handle; owned by the TweenManager (or by the sequence it belongs to).
// Game code uses engine::Tween and engine::TweenManager, not this header.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/render/types.h"
#include "engine/tween/catmull_rom.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart, // each loop starts again from the start
    Yoyo,    // every other loop plays backwards
};

namespace tween_detail {

constexpr double kTimeEpsilon = 1e-6;

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Configuration (locked once the tween has started).
    double delay = 0;
    double duration = 0; // one loop, seconds
    int loops = 1;       // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    TimeKind time = TimeKind::Scaled;
    LifetimeRef owner;
    const void* target = nullptr;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double position = 0; // seconds into the tween, delay excluded, in [0, TotalDuration()]
    double delayElapsed = 0;
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool playing = true;
    SequenceCore* parent = nullptr; // set while the tween is a step of a sequence

    bool Infinite() const { return loops < 0; }
    double TotalDuration() const {
        return Infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    // False once killed; an expired owner kills the tween silently.
    bool Alive();

    // Top-level step: delay first, then Goto(position + dt).
    void Advance(double dt);
    // Moves to a position; moving forward fires the callbacks crossed on the way.
    void Goto(double newPosition);
    // Stops for good; with complete, jumps to the end first (firing what the end fires).
    void Kill(bool completeFirst);
    // Back to the start (the start value shown again once started), paused, delay to wait again.
    void Rewind();
    void Restart();
    // Back to position 0 with nothing complete; shows the start value if the tween has started.
    virtual void ResetToStart();

protected:
    void RenderPosition(double at, bool endOfLoop);
    // Called once, when the tween first starts: capture start values.
    virtual void Prepare() {}
    // Shows the tween at eased progress `fraction` (may overshoot) of the current loop.
    virtual void Render(double fraction) = 0;
    // Called when loop `loopIndex` ends (before onStepComplete).
    virtual void LoopEnded(int loopIndex) { (void)loopIndex; }
    // Sequences ease their own timeline; by default it is linear there.
    double FractionAt(double loopLocal) const;

private:
    bool Fire(const std::function<void()>& callback);
    void ForceComplete();
};

// A value moved from a start to an end through a setter: float, Vec2 or Color.
template <typename T>
class ValueCore final : public TweenCore {
public:
    std::function<T()> getter; // empty when the start is given
    std::function<void(const T&)> setter;
    T start{};
    T end{};
    bool relative = false;

protected:
    void Prepare() override;
    void Render(double fraction) override;
};

// A Vec2 moved along a Catmull-Rom curve through the start and the given points.
class PathCore final : public TweenCore {
public:
    std::function<Vec2()> getter;
    std::function<void(const Vec2&)> setter;
    std::vector<Vec2> points;
    int samplesPerSegment = CatmullRomPath::kDefaultSamplesPerSegment;

protected:
    void Prepare() override;
    void Render(double fraction) override;

private:
    CatmullRomPath m_path;
};

// Nothing to show: delayed calls and timers.
class CallCore final : public TweenCore {
public:
    std::function<void(int)> onTick; // timers: tick index from 0

protected:
    void Render(double) override {}
    void LoopEnded(int loopIndex) override;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start = 0;
    };
    // Places a step; returns false (and changes nothing) when it cannot be added.
    bool Add(std::shared_ptr<TweenCore> tween, double at);
    double EndTime() const;
    // Moves every step later by this many seconds.
    void Shift(double seconds);
    double lastStart = 0;

    void ResetToStart() override;

protected:
    void Render(double fraction) override;
    void LoopEnded(int loopIndex) override;

private:
    std::vector<Item> m_items;
    double m_lastTime = 0;
    bool m_resetPending = false; // a loop ended: the next loop replays the steps from their start
};

} // namespace tween_detail
} // namespace engine
