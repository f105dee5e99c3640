/*
 * Forwards handle calls to the shared core that holds a tween's state. Calls that change something
 * go through Live and do nothing on a dead tween, while the progress queries read any core that
 * still exists. Sequence calls place child cores at times on the parent's timeline, with intervals
 * and callbacks added as CallCore steps. Whatever changes the length of a step must also refresh
 * the cached duration of its parent.
 */
#include "engine/tween/tween.h"

namespace engine {

using tween_detail::CallCore;
using tween_detail::SequenceCore;
using tween_detail::TweenCore;

// A core can be freed, or still be held somewhere but no longer alive; both give null. The
// returned pointer keeps the core in existence for the length of the call, even if a callback
// kills the tween.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = m_core.lock();
    if (core && !core->Alive()) return nullptr;
    return core;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // Not guarded by started, unlike delay and loops, so the curve can be changed while the tween
    // runs.
    if (auto core = Live()) {
        core->ease = ease;
        core->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (auto core = Live(); core && !core->started) {
        // Negative and NaN delays become 0.
        core->delay = seconds > 0 ? seconds : 0;
        // Has to follow the assignment, because the step's new delay moves the end of the
        // sequence.
        if (core->parent) core->parent->duration = core->parent->EndTime();
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Live(); core && !core->started) {
        core->loops = count == 0 ? 1 : count;
        // An endless step would leave its sequence without an end, so -1 becomes a single pass.
        if (core->parent && core->loops < 0) core->loops = 1;
        core->loopType = type;
        if (core->parent) core->parent->duration = core->parent->EndTime();
    }
    return *this;
}

Tween& Tween::SetTimeKind(TimeKind time) {
    if (auto core = Live()) core->time = time;
    return *this;
}

Tween& Tween::SetOwner(LifetimeRef owner) {
    if (auto core = Live()) core->owner = owner;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto core = Live()) core->target = target;
    return *this;
}

Tween& Tween::SetRelative() {
    if (auto core = Live(); core && !core->started) {
        // The handle does not know its value type, so each supported one is tried. A core of
        // another kind, such as a sequence, is left unchanged.
        if (auto* f = dynamic_cast<tween_detail::ValueCore<float>*>(core.get())) f->relative = true;
        if (auto* v = dynamic_cast<tween_detail::ValueCore<Vec2>*>(core.get())) v->relative = true;
        if (auto* c = dynamic_cast<tween_detail::ValueCore<Color>*>(core.get())) c->relative = true;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Live()) core->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // Replaces an earlier callback instead of adding to it, as do the other On functions.
    if (auto core = Live()) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = Live()) core->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(KillMode mode) {
    if (auto core = Live()) core->Kill(mode == KillMode::Complete);
}

void Tween::Complete() {
    auto core = Live();
    if (!core || core->Infinite() || core->complete) return;
    // Counts the delay as already served, so the jump leaves no waiting time behind.
    core->delayElapsed = core->delay;
    core->Goto(core->TotalDuration());
    // Checked again because callbacks may have killed or restarted the tween during Goto. A step
    // inside a sequence is not killed on its own.
    if (core->Alive() && core->complete && core->autoKill && !core->parent) core->killed = true;
}

void Tween::Rewind() {
    if (auto core = Live()) core->Rewind();
}

void Tween::Restart() {
    if (auto core = Live()) core->Restart();
}

void Tween::Pause() {
    if (auto core = Live()) core->playing = false;
}

void Tween::Play() {
    if (auto core = Live()) core->playing = true;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto core = Live();
    return core && core->playing && !core->complete;
}

bool Tween::IsComplete() const {
    // Uses lock instead of Live, so a tween that finished and was auto-killed still reports
    // complete for as long as its core exists.
    auto core = m_core.lock();
    return core && core->complete;
}

double Tween::Elapsed() const {
    auto core = m_core.lock();
    return core ? core->position : 0;
}

double Tween::Duration() const {
    auto core = m_core.lock();
    return core ? core->TotalDuration() : 0;
}

int Tween::CompletedLoops() const {
    auto core = m_core.lock();
    return core ? core->completedLoops : 0;
}

std::shared_ptr<SequenceCore> Sequence::Core() const {
    // Null for a dead tween or a core that is not a sequence, which turns the calls below into
    // no-ops.
    return std::dynamic_pointer_cast<SequenceCore>(Live());
}

Sequence& Sequence::Append(Tween step) {
    if (auto core = Core()) {
        // Read before Add, which can move the end. After steps of 1 s and 2 s, lastStart is 1: a
        // Join starts at 1, and the next Append at 3 if the joined step ends by then.
        const double at = core->EndTime();
        if (core->Add(step.Live(), at)) core->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::Join(Tween step) {
    if (auto core = Core()) core->Add(step.Live(), core->lastStart);
    return *this;
}

Sequence& Sequence::Insert(double at, Tween step) {
    // Leaves lastStart alone, so a later Join still lines up with the last appended step.
    if (auto core = Core()) core->Add(step.Live(), at);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto core = Core(); core && seconds > 0) {
        // The gap is a step with a length but no callback. It also becomes the anchor for Join, so
        // a step joined after it starts with the gap, not after it.
        auto gap = std::make_shared<CallCore>();
        gap->duration = seconds;
        gap->ease = Ease::Linear;
        const double at = core->EndTime();
        if (core->Add(gap, at)) core->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    if (auto core = Core()) core->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto core = Core()) {
        auto call = std::make_shared<CallCore>();
        // The callback is the step's own complete callback, so it fires when the timeline finishes
        // that step.
        call->onComplete = std::move(callback);
        const double at = core->EndTime();
        if (core->Add(call, at)) core->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (auto core = Core()) {
        auto call = std::make_shared<CallCore>();
        call->onComplete = std::move(callback);
        core->Add(call, at);
    }
    return *this;
}

} // namespace engine
