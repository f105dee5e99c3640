#pragma once
// A routine as a list of steps, for work that needs no local state:
//   Routines::Start(RoutineSteps().Wait(0.5).Call(Show).WaitFrames(2).Call(Hide), owner);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class RoutineSteps {
public:
    static constexpr int kInfinite = -1;

    RoutineSteps& Wait(double seconds, TimeKind time = TimeKind::Scaled);
    RoutineSteps& WaitFrames(int64_t frames);
    RoutineSteps& WaitUntil(std::function<bool()> condition);
    RoutineSteps& Call(std::function<void()> callback);
    // A nested sequence, run to its end (with its own repeat) before the next step.
    RoutineSteps& Then(RoutineSteps sequence);
    // Runs the whole list this many times (kInfinite: until cancelled). Default 1. A list that
    // repeats forever without any wait waits one frame per pass instead of freezing the frame.
    RoutineSteps& Repeat(int count);

    bool Empty() const { return m_steps.empty(); }
    // Whether any step (nested included) waits.
    bool HasWait() const;

    // Makes the coroutine that runs these steps.
    Routine ToRoutine() const;

private:
    struct Step {
        enum class Kind { Seconds, Frames, Until, Call, Sequence };
        Kind kind = Kind::Call;
        TimeKind time = TimeKind::Scaled;
        double seconds = 0;
        int64_t frames = 0;
        std::function<bool()> condition;
        std::function<void()> callback;
        std::shared_ptr<const RoutineSteps> sequence;
    };
    static Routine Run(std::shared_ptr<const RoutineSteps> steps);

    std::vector<Step> m_steps;
    int m_repeat = 1;
};

} // namespace engine
