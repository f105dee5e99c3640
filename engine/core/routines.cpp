/*
 * Drives suspended coroutines from the frame clock. Start stores an entry and runs it to its first
 * wait; Update then visits the entries in order and has Step resume those whose wait is over,
 * working on the innermost nested routine. A finished entry is only flagged at first. Sweep
 * destroys it once m_depth, raised while routine code may be running, is back to 0, so entries
 * keep their positions during a pass.
 */
#include "engine/core/routines.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Tolerance on time comparisons, so that 90 steps of 1/60 s count as 1.5 s.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Routines::Routines(const Clock& clock) : m_clock(clock) {}

Routines::~Routines() {
    // Destroy frames before anything else goes: their locals may still cancel or start routines.
    m_depth++;
    // Indexed, with the size read on each turn, because destroying a frame may call Start and grow
    // the vector.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->finished = true;
        m_entries[i]->routine = Routine();
    }
    m_depth--;
    m_entries.clear();
}

RoutineId Routines::Start(Routine routine, LifetimeRef owner) {
    if (!routine.Valid()) return kNoRoutine;
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->routine = std::move(routine);
    entry->owner = owner;
    // Entries live on the heap, so this pointer stays good when the routine starts others and
    // m_entries reallocates.
    Entry* raw = entry.get();
    m_entries.push_back(std::move(entry));
    // Copied now because the Sweep below may destroy the entry.
    const RoutineId id = raw->id;
    if (!raw->owner.Expired()) {
        if (Step(*raw)) MarkFinished(*raw);
    } else {
        MarkFinished(*raw);
    }
    Sweep();
    return id;
}

RoutineId Routines::Start(const RoutineSteps& steps, LifetimeRef owner) { return Start(steps.ToRoutine(), owner); }

bool Routines::Cancel(RoutineId id) {
    for (auto& entry : m_entries) {
        if (entry->id == id && !entry->finished) {
            MarkFinished(*entry);
            Sweep();
            return true;
        }
    }
    return false;
}

void Routines::CancelAll() {
    for (auto& entry : m_entries) MarkFinished(*entry);
    Sweep();
}

bool Routines::IsRunning(RoutineId id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& entry) { return entry->id == id && !entry->finished; });
}

size_t Routines::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) { return !entry->finished; }));
}

void Routines::Update() {
    assert(m_depth == 0 && "Routines::Update must not be called from inside a routine");
    m_depth++;
    // Taken before the loop so that entries appended by Start are not visited: with 3 entries,
    // indices 0 to 2 run even if one of them starts a fourth.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.finished) continue;
        if (entry.owner.Expired()) {
            MarkFinished(entry);
            continue;
        }
        if (Step(entry)) MarkFinished(entry);
    }
    m_depth--;
    Sweep();
}

// Loops because one frame can pass through several routines. After each resume, a finished child
// gives way to its parent, a newly awaited child is started, and a new wait is fixed by Resolve.
// The next turn then finds that wait not yet over and leaves the loop.
bool Routines::Step(Entry& entry) {
    m_depth++;
    bool finished = false;
    for (;;) {
        // The innermost awaited routine is the one that runs; its parents wait for it.
        Routine::Handle root = entry.routine.GetHandle();
        Routine::Handle current = root;
        Routine::Handle parent;
        while (current.promise().child) {
            parent = current;
            current = current.promise().child;
        }
        RoutineWait& wait = current.promise().wait;
        bool over = false;
        try {
            over = WaitOver(wait);
        } catch (const std::exception& error) {
            Log::Error("routine " + std::to_string(entry.id) + " failed in its wait condition: " + error.what());
            finished = true;
            break;
        }
        if (!over) break;
        // Cleared before resuming, so that a routine which goes on to await a child holds no old
        // wait and continues as soon as the child ends.
        wait = RoutineWait();
        current.resume();
        // Cancelled (or owner gone) by its own code: stop here, never resume again.
        if (entry.finished || entry.owner.Expired()) {
            finished = true;
            break;
        }
        if (current.done()) {
            if (current.promise().error) {
                // An exception_ptr cannot be read directly; rethrowing it gives access to the
                // message.
                try {
                    std::rethrow_exception(current.promise().error);
                } catch (const std::exception& error) {
                    Log::Error(std::string("routine ") + std::to_string(entry.id) + " failed: " + error.what());
                } catch (...) {
                    Log::Error("routine " + std::to_string(entry.id) + " failed");
                }
                finished = true;
                break;
            }
            if (current == root) {
                finished = true;
                break;
            }
            // Unlinks the child so that the next walk stops at the parent. The child's frame
            // belongs to the awaiter inside the parent's frame and is freed from there.
            parent.promise().child = {};
            continue; // the parent goes on in the same frame
        }
        if (current.promise().child) continue; // a new child starts at once
        Resolve(current.promise().wait);
    }
    m_depth--;
    return finished;
}

bool Routines::WaitOver(RoutineWait& wait) const {
    switch (wait.kind) {
    // A routine that has just been created, or whose wait was cleared, has this kind and may run
    // at once.
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Seconds: {
        // Holds even a wait of zero seconds until a later frame, which also ends the loop in Step.
        if (m_clock.FrameCount() <= wait.suspendFrame) return false;
        const double now = wait.time == TimeKind::Scaled ? m_clock.Time() : m_clock.UnscaledTime();
        return now + kTimeEpsilon >= wait.targetTime;
    }
    case RoutineWait::Kind::Frames: return m_clock.FrameCount() >= wait.targetFrame;
    case RoutineWait::Kind::Until:
        if (m_clock.FrameCount() <= wait.suspendFrame) return false;
        // An empty condition counts as true.
        return !wait.condition || wait.condition();
    }
    return true;
}

// Turns a relative wait into fixed targets, once per wait: 2 frames requested on frame 10 give
// targetFrame 12, and 0.5 s requested at time 2.0 gives targetTime 2.5.
void Routines::Resolve(RoutineWait& wait) const {
    if (wait.resolved) return;
    wait.resolved = true;
    wait.suspendFrame = m_clock.FrameCount();
    const double now = wait.time == TimeKind::Scaled ? m_clock.Time() : m_clock.UnscaledTime();
    wait.targetTime = now + wait.seconds;
    wait.targetFrame = m_clock.FrameCount() + wait.frames;
}

void Routines::MarkFinished(Entry& entry) {
    entry.finished = true;
    m_anyFinished = true;
}

void Routines::Sweep() {
    // Nothing to move out unless a routine finished since the last sweep: starting many routines
    // in a row stays linear.
    if (m_depth > 0 || !m_anyFinished) return;
    // Lowered before any frame is destroyed: a routine cancelled by a destructor below raises it
    // again and is left for the next sweep.
    m_anyFinished = false;
    // Move finished routines out first: destroying a frame may run code that starts or cancels.
    std::vector<std::unique_ptr<Entry>> done;
    // Stable, because Update relies on the entries staying in start order.
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->finished; });
    std::move(it, m_entries.end(), std::back_inserter(done));
    m_entries.erase(it, m_entries.end());
    m_depth++;
    done.clear();
    m_depth--;
}

} // namespace engine
