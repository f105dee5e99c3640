/*
 * Creates the tweens, owns them and advances them once per frame. Factory functions fill in a core
 * and store it in m_tweens; the returned handle holds only a weak pointer, so it does not keep the
 * tween alive. Callbacks may add or kill tweens while Update walks the list, so it walks by index
 * up to a count taken at the start, and Sweep erases nothing until m_updating is cleared. A tween
 * adopted by a sequence is skipped here and dropped by the next effective Sweep, as the sequence
 * then owns it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

using tween_detail::CallCore;
using tween_detail::PathCore;
using tween_detail::SequenceCore;
using tween_detail::TweenCore;
using tween_detail::ValueCore;

namespace {

template <typename T>
std::shared_ptr<ValueCore<T>> MakeValue(std::function<void(T)> setter, double duration) {
    auto core = std::make_shared<ValueCore<T>>();
    core->setter = [setter = std::move(setter)](const T& value) {
        // The wrapper itself is never empty, so the core's own setter check cannot detect a
        // missing setter; calling an empty std::function would throw.
        if (setter) setter(value);
    };
    // Negative and NaN durations become 0, which makes the tween jump to its end on its first step
    // after the delay.
    core->duration = duration > 0 ? duration : 0;
    return core;
}

} // namespace

TweenManager::~TweenManager() {
    // The hook captures this, so it must go before the manager does. m_loop may dangle if the loop
    // was destroyed first, which the lifetime reference reveals.
    if (m_loop && !m_loopLife.Expired()) m_loop->RemoveHook(m_hook);
}

void TweenManager::AttachTo(MainLoop& loop) {
    assert(!m_loop && "TweenManager::AttachTo: already attached to a loop");
    m_loop = &loop;
    m_loopLife = loop.Lifetime();
    m_hook = loop.AddHook(FramePhase::Tweens, [this] {
        const Clock& clock = m_loop->GetClock();
        Update(clock.DeltaTimePrecise(), clock.UnscaledDeltaTimePrecise());
    });
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Taken before the move below, which leaves core empty.
    std::weak_ptr<TweenCore> weak = core;
    m_tweens.push_back(std::move(core));
    return Tween(std::move(weak));
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration) {
    auto core = MakeValue<float>(std::move(setter), duration);
    // Only stored here; Prepare calls it when the tween starts, so changes made to the value
    // during the delay are picked up.
    core->getter = std::move(getter);
    core->end = end;
    return Add(std::move(core));
}

Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, double duration) {
    auto core = MakeValue<Vec2>(std::move(setter), duration);
    core->getter = std::move(getter);
    core->end = end;
    return Add(std::move(core));
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration) {
    auto core = MakeValue<Color>(std::move(setter), duration);
    core->getter = std::move(getter);
    core->end = end;
    return Add(std::move(core));
}

Tween TweenManager::FromTo(std::function<void(float)> setter, float from, float to, double duration) {
    auto core = MakeValue<float>(std::move(setter), duration);
    // With no getter set, Prepare keeps this start value.
    core->start = from;
    core->end = to;
    return Add(std::move(core));
}

Tween TweenManager::FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration) {
    auto core = MakeValue<Vec2>(std::move(setter), duration);
    core->start = from;
    core->end = to;
    return Add(std::move(core));
}

Tween TweenManager::FromTo(std::function<void(Color)> setter, Color from, Color to, double duration) {
    auto core = MakeValue<Color>(std::move(setter), duration);
    core->start = from;
    core->end = to;
    return Add(std::move(core));
}

Tween TweenManager::Value(float from, float to, double duration, std::function<void(float)> onValue) {
    return FromTo(std::move(onValue), from, to, duration);
}

Tween TweenManager::Path(std::function<Vec2()> getter, std::function<void(Vec2)> setter, std::vector<Vec2> points,
                         double duration, int samplesPerSegment) {
    auto core = std::make_shared<PathCore>();
    core->samplesPerSegment = samplesPerSegment;
    core->getter = std::move(getter);
    core->setter = [setter = std::move(setter)](const Vec2& value) {
        if (setter) setter(value);
    };
    core->points = std::move(points);
    core->duration = duration > 0 ? duration : 0;
    return Add(std::move(core));
}

Tween TweenManager::DelayedCall(double delay, std::function<void()> callback) {
    auto core = std::make_shared<CallCore>();
    core->delay = delay > 0 ? delay : 0;
    // The duration stays 0, so the first Goto after the delay completes the tween and fires this.
    // With no delay that happens in the tween's first Update, not inside this call.
    core->onComplete = std::move(callback);
    return Add(std::move(core));
}

Tween TweenManager::Timer(double interval, int count, std::function<void(int)> onTick) {
    auto core = std::make_shared<CallCore>();
    core->duration = interval > 0 ? interval : 0;
    // Each loop is one tick, reported through LoopEnded: interval 0.5 and count 3 tick at 0.5, 1
    // and 1.5 with indices 0, 1 and 2. A count of 0 is treated as 1, and a negative one loops
    // forever.
    core->loops = count == 0 ? 1 : count;
    core->ease = Ease::Linear;
    core->onTick = std::move(onTick);
    return Add(std::move(core));
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    // The default ease, OutQuad, would bend the whole timeline and play the steps at uneven speed.
    core->ease = Ease::Linear;
    std::weak_ptr<TweenCore> weak = core;
    // Steps should be added before the sequence's first Update. An empty one with no delay has
    // length 0 and completes there, and SequenceCore::Add refuses steps once it has started.
    m_tweens.push_back(std::move(core));
    return Sequence(std::move(weak));
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    assert(!m_updating && "TweenManager::Update must not be called from a tween callback");
    m_updating = true;
    // Tweens appended by callbacks lie past this count and wait for the next update.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Keep it alive through its own callbacks, which may kill it or clear others.
        std::shared_ptr<TweenCore> core = m_tweens[i];
        if (core->parent || !core->Alive()) continue;
        try {
            core->Advance(core->time == TimeKind::Scaled ? deltaTime : unscaledDeltaTime);
        } catch (const std::exception& error) {
            // A throwing callback or setter ends its own tween, not the others.
            Log::Error(std::string("tween failed and was killed: ") + error.what());
            // Sets the flag directly instead of calling Kill, so no further callback of the failed
            // tween runs.
            core->killed = true;
        }
    }
    // Must be cleared first, as Sweep does nothing while it is set.
    m_updating = false;
    Sweep();
}

int TweenManager::KillTweensOf(const void* target, KillMode mode) {
    int killed = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = m_tweens[i];
        // Steps are skipped even when their own target matches; they stop with their sequence. A
        // null target matches the tweens left at the default null target.
        if (core->target != target || core->parent || !core->Alive()) continue;
        core->Kill(mode == KillMode::Complete);
        ++killed;
    }
    // Has no effect when called from a callback during Update, which then sweeps at its end.
    Sweep();
    return killed;
}

int TweenManager::KillAll(KillMode mode) {
    int killed = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = m_tweens[i];
        if (core->parent || !core->Alive()) continue;
        // In Complete mode this jumps to the end and fires the callbacks there, except for endless
        // tweens, which just stop.
        core->Kill(mode == KillMode::Complete);
        ++killed;
    }
    Sweep();
    return killed;
}

int TweenManager::RewindTweensOf(const void* target) {
    int rewound = 0;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = m_tweens[i];
        if (core->target != target || core->parent || !core->Alive()) continue;
        // Kills nothing, so no Sweep follows. The rewound tweens stay paused in the list until
        // they are played or killed.
        core->Rewind();
        ++rewound;
    }
    return rewound;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& core) {
        // Alive is not const, so its test is repeated here without storing the result. Paused
        // tweens, and completed ones with autoKill off, are counted too.
        return !core->parent && !core->killed && !core->owner.Expired();
    }));
}

void TweenManager::Sweep() {
    // Erasing now would shift the entries under the index that Update is using.
    if (m_updating) return;
    // Calling Alive here also removes tweens whose owner expired. An adopted step lives on through
    // its sequence's shared pointer.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& core) { return core->parent || !core->Alive(); });
}

} // namespace engine
