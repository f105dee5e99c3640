#pragma once
// The routine host: runs routines (coroutines or step lists) across frames, once per frame in the
// "routines" phase of MainLoop.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/core/routine_steps.h"

namespace engine {

class Clock;

using RoutineId = uint64_t;
constexpr RoutineId kNoRoutine = 0;

class Routines {
public:
    // The clock must outlive the host.
    explicit Routines(const Clock& clock);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Starts a routine and runs it at once up to its first wait (as a coroutine call would). With
    // a bound owner the routine stops, without resuming, as soon as the owner has expired. Returns
    // its id (also when it finished at once; IsRunning then says false). An invalid routine
    // returns kNoRoutine.
    RoutineId Start(Routine routine, LifetimeRef owner = {});
    RoutineId Start(const RoutineSteps& steps, LifetimeRef owner = {});

    // Stops a routine; it never resumes. Safe from inside any routine, including itself (it then
    // stops at its next wait). Returns false when no such routine was running.
    bool Cancel(RoutineId id);
    void CancelAll();
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const;

    // Resumes every routine whose wait is over, in start order. Routines started during the
    // update first resume on a later frame. Called once per frame by MainLoop.
    void Update();

private:
    struct Entry {
        RoutineId id = kNoRoutine;
        Routine routine;
        LifetimeRef owner;
        bool finished = false;
    };
    // Advances a routine as far as it goes this frame. Returns true when it has finished.
    bool Step(Entry& entry);
    bool WaitOver(RoutineWait& wait) const;
    void Resolve(RoutineWait& wait) const;
    void Sweep();
    void MarkFinished(Entry& entry);

    const Clock& m_clock;
    std::vector<std::unique_ptr<Entry>> m_entries;
    RoutineId m_nextId = 1;
    bool m_anyFinished = false; // some entry finished and has not been swept yet
    int m_depth = 0; // > 0 while a routine is being resumed or the host is updating
};

} // namespace engine
