#pragma once
// One worker thread that runs posted tasks, each at or after its due time: the thread on which the
// SDK stand-ins do their simulated work and call their listeners, as real SDKs do.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::sdk {

class WorkerQueue {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    WorkerQueue();
    // Drops the tasks not yet started and joins the thread; a task already running is finished.
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Runs the task on the worker thread once the delay has passed. Tasks due at the same time run
    // in the order they were posted. Callable from any thread, the worker's own included.
    void Post(Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Drops every task not yet started.
    void Clear();
    // Waits (at most the timeout) until no task is pending or running. Returns false on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout);
    std::thread::id ThreadId() const { return m_thread.get_id(); }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::multimap<std::pair<Clock::time_point, std::uint64_t>, Task> m_tasks;
    std::uint64_t m_nextSequence = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace engine::sdk
