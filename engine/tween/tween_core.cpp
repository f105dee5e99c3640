/*
 * Turns a time position into an eased value and fires the callbacks crossed on the way there.
 * Advance spends the delay and passes the remaining time to Goto, which plays each loop end in
 * order and then shows the new position through RenderPosition and the subclass's Render. A
 * sequence is itself such a tween: its Render calls Goto on its steps with their local times, so
 * steps do not pass through Advance. User callbacks may kill the tween, so Goto checks Alive again
 * before it carries on after one.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/catmull_rom.h"

namespace engine::tween_detail {
namespace {

// At most this many whole loops are played through (with their callbacks) in one step; a longer
// jump of a forever-looping tween skips ahead instead of freezing the frame.
constexpr int kMaximumLoopsPerStep = 1000;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Lerp(const Color& a, const Color& b, float t) {
    // An overshooting ease can push t past 1, so channels are clamped: 0.5 to 1 at t = 1.1 gives
    // 1.05, shown as 1.
    auto channel = [&](float x, float y) { return std::clamp(Lerp(x, y, t), 0.f, 1.f); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
float Add(float a, float b) { return a + b; }
Vec2 Add(const Vec2& a, const Vec2& b) { return a + b; }
// The sum is not clamped here, so a relative end may exceed 1. From 0.8 by 0.4 the end is 1.2, and
// the shown channel already reaches 1 halfway.
Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace

bool TweenCore::Alive() {
    // Stores the expiry in killed, so code that reads the flag directly sees it from then on;
    // onKill does not fire.
    if (!killed && owner.Expired()) killed = true;
    return !killed;
}

// The result tells Goto whether to go on; an empty callback still gets the Alive check.
bool TweenCore::Fire(const std::function<void()>& callback) {
    if (callback) {
        // A copy: the callback may replace itself or kill the tween.
        auto call = callback;
        call();
    }
    return Alive();
}

double TweenCore::FractionAt(double loopLocal) const {
    if (duration <= 0) return 1;
    const double t = std::clamp(loopLocal / duration, 0.0, 1.0);
    // Linear (every sequence's timeline by default) keeps double precision.
    if (ease == Ease::Linear) return t;
    return EaseValue(ease, static_cast<float>(t), overshoot);
}

void TweenCore::RenderPosition(double at, bool endOfLoop) {
    if (duration <= 0) {
        Render(1);
        return;
    }
    // The epsilon keeps a sum just short of a boundary, such as 1.9999999 with duration 1, from
    // counting as the loop before.
    int loop = static_cast<int>(std::floor(at / duration + kTimeEpsilon));
    // A boundary belongs to two loops. With duration 1, position 2 is the start of loop 2, but at
    // a loop's end it must show the end of loop 1.
    if (endOfLoop) loop = std::max(0, loop - 1);
    if (!Infinite()) loop = std::min(loop, loops - 1);
    double local = std::clamp(at - loop * duration, 0.0, duration);
    // Time is mirrored before easing, so a backward loop retraces the forward curve exactly.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
    Render(FractionAt(local));
}

void TweenCore::Advance(double dt) {
    if (!Alive() || !playing || complete) return;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay - kTimeEpsilon) return;
        // Time left over after the delay is played in the same step: delay 0.5, elapsed 0.45 and
        // dt 0.1 leave 0.05 for Goto.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    Goto(position + dt);
    // Only Advance applies autoKill, and without onKill. Steps of a sequence are moved by Goto, so
    // they outlive their completion and can be replayed.
    if (Alive() && complete && autoKill) killed = true;
}

void TweenCore::Goto(double newPosition) {
    if (!Alive()) return;
    if (duration <= 0) loops = 1; // a zero-length tween cannot loop
    const double total = TotalDuration();
    newPosition = std::clamp(newPosition, 0.0, total);
    if (!started) {
        // Stays true through Rewind and ResetToStart, so start values are captured and onStart
        // fires once in the tween's life.
        started = true;
        Prepare();
        if (!Fire(onStart)) return;
    }
    if (newPosition + kTimeEpsilon < position) {
        // Backwards (a yoyo or restarting sequence, a rewind): show, fire nothing.
        position = newPosition;
        // Recounted so that loops crossed again later fire again: with duration 1, going back to
        // 1.2 gives 1, and the end at 2 is played once more.
        completedLoops = duration > 0 ? static_cast<int>(std::floor(position / duration + kTimeEpsilon)) : 0;
        complete = false;
        RenderPosition(position, false);
        return;
    }
    // Must come after the backwards branch, which is what clears complete.
    if (complete) return;
    if (duration > 0) {
        int played = 0;
        // Plays every loop end up to the new position except the final one, which the completion
        // block below handles. With duration 1 and 3 loops, a move from 0.5 to 2.25 plays the ends
        // at 1 and 2, then shows 2.25.
        while ((Infinite() || completedLoops + 1 < loops) &&
               (completedLoops + 1) * duration <= newPosition + kTimeEpsilon) {
            if (++played > kMaximumLoopsPerStep) {
                completedLoops = static_cast<int>(std::floor(newPosition / duration + kTimeEpsilon));
                break;
            }
            position = (completedLoops + 1) * duration;
            RenderPosition(position, true);
            // Counted before the callbacks run, so they see this loop as done; LoopEnded gets its
            // index from 0.
            const int ended = completedLoops++;
            LoopEnded(ended);
            if (!Alive()) return;
            if (!Fire(onStepComplete)) return;
        }
    }
    position = newPosition;
    if (!Infinite() && position >= total - kTimeEpsilon) {
        // Snaps to the exact total and sets complete before any callback runs. A yoyo of 2 loops
        // ends on its start value, as the second loop is mirrored.
        position = total;
        complete = true;
        RenderPosition(position, true);
        completedLoops = loops;
        if (!Fire(onUpdate)) return;
        LoopEnded(loops - 1);
        if (!Alive()) return;
        if (!Fire(onStepComplete)) return;
        Fire(onComplete);
        return;
    }
    RenderPosition(position, false);
    Fire(onUpdate);
}

void TweenCore::ForceComplete() {
    // There is no end to jump to, so Kill with completeFirst simply stops a tween that loops
    // forever.
    if (Infinite()) return;
    if (delayElapsed < delay) delayElapsed = delay;
    Goto(TotalDuration());
}

void TweenCore::Kill(bool completeFirst) {
    if (!Alive()) return;
    if (completeFirst && !complete) ForceComplete();
    // Completing may already have killed the tween from a callback; returning here keeps onKill
    // from firing a second time.
    if (!Alive()) return;
    killed = true;
    if (onKill) {
        auto call = onKill;
        call();
    }
}

void TweenCore::ResetToStart() {
    position = 0;
    completedLoops = 0;
    complete = false;
    // Before the start nothing has been captured, so there is no start value to show yet.
    if (started) RenderPosition(0, false);
}

void TweenCore::Rewind() {
    if (!Alive()) return;
    ResetToStart();
    delayElapsed = 0;
    playing = false;
}

void TweenCore::Restart() {
    Rewind();
    playing = true;
}

template <typename T>
void ValueCore<T>::Prepare() {
    if (getter) start = getter();
    // Turns the offset into an absolute end: start 3 and offset 2 give 5. This relies on Prepare
    // running once, or the offset would be added again.
    if (relative) end = Add(start, end);
}

template <typename T>
void ValueCore<T>::Render(double fraction) {
    if (setter) setter(Lerp(start, end, static_cast<float>(fraction)));
}

// The members are defined in this source file, so other files can link only against these three
// types. Another type needs a line here and its own Lerp and Add.
template class ValueCore<float>;
template class ValueCore<Vec2>;
template class ValueCore<Color>;

void PathCore::Prepare() {
    std::vector<Vec2> all;
    all.reserve(points.size() + 1);
    // Without a getter the curve begins at the first given point.
    if (getter) all.push_back(getter());
    all.insert(all.end(), points.begin(), points.end());
    m_path = CatmullRomPath(std::move(all), samplesPerSegment);
}

void PathCore::Render(double fraction) {
    if (setter) setter(m_path.PointAtDistanceFraction(static_cast<float>(fraction)));
}

void CallCore::LoopEnded(int loopIndex) {
    if (onTick) {
        auto call = onTick;
        call(loopIndex);
    }
}

bool SequenceCore::Add(std::shared_ptr<TweenCore> tween, double at) {
    if (!tween || tween.get() == this) return false;
    if (started) {
        Log::Error("tween: steps can only be added to a sequence before it starts");
        return false;
    }
    if (tween->parent || tween->started || tween->killed) {
        Log::Error("tween: a tween that already runs cannot become a step of a sequence");
        return false;
    }
    if (tween->Infinite()) {
        Log::Warning("tween: a step of a sequence cannot loop forever; it plays once");
        // An endless step would make EndTime, and so the sequence's duration, infinite.
        tween->loops = 1;
    }
    tween->parent = this;
    m_items.push_back({std::move(tween), std::max(0.0, at)});
    // Keeps the loop length at the latest step end: a step at 1 with delay 0.5 and 2 loops of 2
    // seconds ends at 5.5.
    duration = EndTime();
    return true;
}

double SequenceCore::EndTime() const {
    double end = 0;
    for (const auto& item : m_items) {
        end = std::max(end, item.start + item.tween->delay + item.tween->TotalDuration());
    }
    return end;
}

void SequenceCore::Shift(double seconds) {
    if (started || seconds <= 0) return;
    for (auto& item : m_items) item.start += seconds;
    lastStart += seconds;
    duration = EndTime();
}

void SequenceCore::ResetToStart() {
    // Last to first, so when several steps drive the same value, the earliest one writes its start
    // value last and wins.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->tween->Alive()) it->tween->ResetToStart();
    }
    position = 0;
    completedLoops = 0;
    complete = false;
    m_lastTime = 0;
    m_resetPending = false;
}

void SequenceCore::LoopEnded(int loopIndex) {
    // A restarting loop replays every step; a yoyo replays them after each backward loop.
    if (loopType == LoopType::Restart || loopIndex % 2 == 1) m_resetPending = true;
}

void SequenceCore::Render(double fraction) {
    if (m_resetPending) {
        m_resetPending = false;
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if (it->tween->Alive()) it->tween->ResetToStart();
        }
        m_lastTime = 0;
    }
    const double timeline = fraction * duration;
    // True on a yoyo's way back: with duration 4, a fraction falling from 1 to 0.75 moves the
    // timeline from 4 to 3.
    const bool backwards = timeline + kTimeEpsilon < m_lastTime;
    m_lastTime = timeline;
    auto step = [&](Item& item) {
        TweenCore& tween = *item.tween;
        if (!tween.Alive()) return;
        // The step's delay is taken off here because Advance, which normally waits for it, is not
        // used for steps.
        double local = timeline - item.start - tween.delay;
        if (std::abs(local) < kTimeEpsilon) local = 0;
        if (local < 0) {
            // Not reached (or left behind going backwards): put it back to its start.
            if (tween.started && (tween.position > 0 || tween.complete)) tween.ResetToStart();
            return;
        }
        // A step already passed is held at its end, where a completed one ignores further calls,
        // so its callbacks don't repeat.
        tween.Goto(std::min(local, tween.TotalDuration()));
    };
    if (backwards) {
        // Undone in reverse order, so an earlier step has the last word on a shared value. Alive
        // is checked per step because a step's callback may kill the sequence.
        for (auto it = m_items.rbegin(); it != m_items.rend() && Alive(); ++it) step(*it);
    } else {
        for (size_t i = 0; i < m_items.size() && Alive(); ++i) step(m_items[i]);
    }
}

} // namespace engine::tween_detail
