/*
 * Collects steps through chained calls and turns them into a coroutine that plays them in order.
 * ToRoutine copies the list into shared storage, so changing or destroying the builder afterwards
 * does not touch a running routine. A nested list becomes a coroutine of its own, awaited in
 * place.
 */
#include "engine/core/routine_steps.h"

namespace engine {

RoutineSteps& RoutineSteps::Wait(double seconds, TimeKind time) {
    Step step;
    step.kind = Step::Kind::Seconds;
    step.seconds = seconds;
    step.time = time;
    m_steps.push_back(std::move(step));
    return *this;
}

RoutineSteps& RoutineSteps::WaitFrames(int64_t frames) {
    Step step;
    step.kind = Step::Kind::Frames;
    // Stored as given; engine::WaitFrames raises anything below 1 to 1 when the step runs.
    step.frames = frames;
    m_steps.push_back(std::move(step));
    return *this;
}

RoutineSteps& RoutineSteps::WaitUntil(std::function<bool()> condition) {
    Step step;
    step.kind = Step::Kind::Until;
    step.condition = std::move(condition);
    m_steps.push_back(std::move(step));
    return *this;
}

RoutineSteps& RoutineSteps::Call(std::function<void()> callback) {
    Step step;
    step.kind = Step::Kind::Call;
    step.callback = std::move(callback);
    m_steps.push_back(std::move(step));
    return *this;
}

RoutineSteps& RoutineSteps::Then(RoutineSteps sequence) {
    Step step;
    step.kind = Step::Kind::Sequence;
    // Shared and const, so copies of the outer list, such as the one ToRoutine makes, point to the
    // same nested list.
    step.sequence = std::make_shared<const RoutineSteps>(std::move(sequence));
    m_steps.push_back(std::move(step));
    return *this;
}

RoutineSteps& RoutineSteps::Repeat(int count) {
    m_repeat = count;
    return *this;
}

bool RoutineSteps::HasWait() const {
    for (const auto& step : m_steps) {
        switch (step.kind) {
        case Step::Kind::Seconds:
        case Step::Kind::Frames:
        case Step::Kind::Until: return true;
        case Step::Kind::Sequence:
            if (step.sequence->HasWait()) return true;
            break;
        case Step::Kind::Call: break;
        }
    }
    return false;
}

Routine RoutineSteps::ToRoutine() const { return Run(std::make_shared<const RoutineSteps>(*this)); }

// Takes the pointer by value so that the coroutine frame keeps the list alive across suspensions.
Routine RoutineSteps::Run(std::shared_ptr<const RoutineSteps> steps) {
    const bool forever = steps->m_repeat == kInfinite || steps->m_repeat < 0;
    const bool needsFrameGuard = forever && !steps->HasWait();
    // Repeat(3) runs passes 0, 1 and 2, and Repeat(0) runs none. When repeating forever, pass
    // stays at 0 and so cannot overflow.
    for (int pass = 0; forever || pass < steps->m_repeat; pass += forever ? 0 : 1) {
        for (const auto& step : steps->m_steps) {
            switch (step.kind) {
            case Step::Kind::Seconds: co_await engine::WaitSeconds(step.seconds, step.time); break;
            case Step::Kind::Frames: co_await engine::WaitFrames(step.frames); break;
            case Step::Kind::Until: co_await engine::WaitUntil(step.condition); break;
            case Step::Kind::Call:
                if (step.callback) step.callback();
                break;
            case Step::Kind::Sequence: co_await Run(step.sequence); break;
            }
        }
        // Without this suspension a list of Call steps alone would never hand control back to the
        // host.
        if (needsFrameGuard) co_await engine::NextFrame();
    }
}

} // namespace engine
