#pragma once
// A routine: work spread across frames, written as a C++20 coroutine and run by engine::Routines.
//
//   engine::Routine FlyIn(LifetimeRef owner) {
//       co_await engine::WaitSeconds(0.5);
//       co_await engine::WaitUntil([&] { return loaded; });
//       co_await engine::NextFrame();
//       co_await OtherRoutine();        // runs to its end inside this one
//   }
//   routines.Start(FlyIn(...), node.Lifetime());
//
// Take parameters by value: the routine outlives the call that created it. A routine that is
// cancelled or whose owner expires is destroyed without resuming (its locals are destroyed).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class TimeKind { Scaled, Unscaled };

// What a suspended routine waits for; filled by the awaitables below, resolved by the host.
struct RoutineWait {
    enum class Kind { None, Seconds, Frames, Until };
    Kind kind = Kind::None;
    TimeKind time = TimeKind::Scaled;
    double seconds = 0;
    int64_t frames = 0;
    std::function<bool()> condition;
    // Set by the host when the routine suspends.
    bool resolved = false;
    double targetTime = 0;
    int64_t targetFrame = 0;
    int64_t suspendFrame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child; // a nested routine being awaited
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle GetHandle() const { return m_handle; }

    // `co_await child;` inside a routine runs the child to its end before going on.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    void await_suspend(Handle parent) noexcept { parent.promise().child = child.m_handle; }
    void await_resume() {
        if (child.m_handle && child.m_handle.promise().error) std::rethrow_exception(child.m_handle.promise().error);
    }
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes once this much scaled (or unscaled) time has passed; always at least one frame later.
inline detail::WaitAwaiter WaitSeconds(double seconds, TimeKind time = TimeKind::Scaled) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Seconds;
    wait.seconds = seconds;
    wait.time = time;
    return {std::move(wait)};
}
inline detail::WaitAwaiter WaitSecondsUnscaled(double seconds) { return WaitSeconds(seconds, TimeKind::Unscaled); }

// Resumes this many frames later (at least one).
inline detail::WaitAwaiter WaitFrames(int64_t frames) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Frames;
    wait.frames = frames < 1 ? 1 : frames;
    return {std::move(wait)};
}
inline detail::WaitAwaiter NextFrame() { return WaitFrames(1); }

// Checks the condition once per frame from the next frame on; resumes on the first true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(condition);
    return {std::move(wait)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace engine
