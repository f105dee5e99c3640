#pragma once
// Owns and runs every tween. MainLoop runs it in the "tweens" phase (see AttachTo); each tween
// advances by the scaled or the unscaled delta, as it was set.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/render/types.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Runs Update in the loop's tweens phase until this manager is destroyed. Either may be
    // destroyed first.
    void AttachTo(MainLoop& loop);

    // From the getter's value at the start (after the delay) to `end`, through the setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, double duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration);
    // From a given start to an end.
    Tween FromTo(std::function<void(float)> setter, float from, float to, double duration);
    Tween FromTo(std::function<void(Vec2)> setter, Vec2 from, Vec2 to, double duration);
    Tween FromTo(std::function<void(Color)> setter, Color from, Color to, double duration);
    // A number from `from` to `to`, handed to onValue on every update.
    Tween Value(float from, float to, double duration, std::function<void(float)> onValue);
    // Along a Catmull-Rom curve from the getter's value through every point, at an even speed
    // (distances measured over samplesPerSegment pieces per segment).
    Tween Path(std::function<Vec2()> getter, std::function<void(Vec2)> setter, std::vector<Vec2> points,
               double duration, int samplesPerSegment = CatmullRomPath::kDefaultSamplesPerSegment);
    // Calls back once after the delay.
    Tween DelayedCall(double delay, std::function<void()> callback);
    // Calls onTick(index) every interval, count times (count < 0: until killed); index from 0.
    // An interval of 0 ticks once.
    Tween Timer(double interval, int count, std::function<void(int)> onTick);
    Sequence CreateSequence();

    // Advances every running tween (not the steps of sequences: their sequence does). Tweens
    // created during the update start on the next one.
    void Update(double deltaTime, double unscaledDeltaTime);

    // Kills every tween with this target (see Tween::SetTarget). Returns how many.
    int KillTweensOf(const void* target, KillMode mode = KillMode::Stop);
    int KillAll(KillMode mode = KillMode::Stop);
    // Rewinds every tween with this target (back to its start value, paused). Returns how many.
    int RewindTweensOf(const void* target);
    // Running top-level tweens (sequences count once).
    size_t ActiveCount() const;

private:
    Tween Add(std::shared_ptr<tween_detail::TweenCore> core);
    void Sweep();

    std::vector<std::shared_ptr<tween_detail::TweenCore>> m_tweens;
    bool m_updating = false;
    MainLoop* m_loop = nullptr;
    LifetimeRef m_loopLife;
    HookId m_hook = kNoHook;
};

} // namespace engine
