#pragma once
// Handles to tweens. A handle is weak: once its tween has completed (and auto-killed) or been
// killed, every call on it does nothing and the queries say "not active". Create tweens with
// engine::TweenManager.
#include <functional>
#include <memory>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

enum class KillMode {
    Stop,     // stays where it is; no complete callback
    Complete, // jumps to the end first, firing what the end fires
};

class Tween {
public:
    Tween() = default;

    // Configuration. Set before the tween starts (the frame it is created in); loops < 0 loop
    // forever. Durations and delays are seconds of the tween's time kind.
    Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
    Tween& SetDelay(double seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetTimeKind(TimeKind time); // default Scaled
    // Bound to an owner: once it has expired, the tween dies silently (no callback at all).
    Tween& SetOwner(LifetimeRef owner);
    // Groups tweens for TweenManager::KillTweensOf (usually the object they animate).
    Tween& SetTarget(const void* target);
    // To-tweens: the end value is an offset from the start value.
    Tween& SetRelative();
    // With false, a completed tween stays alive (for Rewind or Restart) until killed.
    Tween& SetAutoKill(bool autoKill);

    // Callbacks run on the main thread, inside the manager's update. A callback may kill this or
    // any tween, start new ones or destroy the owner.
    Tween& OnStart(std::function<void()> callback);       // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);      // after each change of value
    Tween& OnStepComplete(std::function<void()> callback); // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);    // at the end of the last loop
    Tween& OnKill(std::function<void()> callback);        // when killed by Kill (not by its owner)

    void Kill(KillMode mode = KillMode::Stop);
    // Jumps to the end (a forever-looping tween cannot complete).
    void Complete();
    // Back to the start value, paused; Play or Restart to run it again.
    void Rewind();
    void Restart();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded; and the whole length (all loops, delay excluded).
    double Elapsed() const;
    double Duration() const;
    int CompletedLoops() const;

protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<tween_detail::TweenCore> core) : m_core(std::move(core)) {}
    std::shared_ptr<tween_detail::TweenCore> Live() const;
    std::weak_ptr<tween_detail::TweenCore> m_core;
};

// A timeline of steps. Add steps before the sequence starts; a step's own delay shifts it.
// A sequence eases its timeline linearly unless SetEase says otherwise.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween step);
    // At the same start as the step appended or joined last.
    Sequence& Join(Tween step);
    // At a time on the timeline (may overlap other steps).
    Sequence& Insert(double at, Tween step);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<tween_detail::TweenCore> core) : Tween(std::move(core)) {}
    std::shared_ptr<tween_detail::SequenceCore> Core() const;
};

} // namespace engine
