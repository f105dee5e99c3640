/*
 * Keeps tasks sorted by due time and then by post number, and has one thread run the earliest once
 * it is due. m_mutex guards the map and the flags but is released while a task runs, so a task may
 * itself call Post or Clear. m_wake announces new tasks or the stop, m_idle that nothing is
 * pending or running.
 */
#include "engine/sdk/worker_queue.h"

namespace engine::sdk {

// The thread starts using the other members at once, so m_thread must stay the last one declared.
WorkerQueue::WorkerQueue() : m_thread([this] { Run(); }) {}

WorkerQueue::~WorkerQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_tasks.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void WorkerQueue::Post(Task task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_tasks.emplace(std::make_pair(Clock::now() + delay, m_nextSequence++), std::move(task));
    }
    m_wake.notify_all();
}

void WorkerQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_tasks.clear();
    if (!m_running) m_idle.notify_all();
}

bool WorkerQueue::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Called from within a task this can only time out, because m_running stays true until that
    // task returns.
    return m_idle.wait_for(lock, timeout, [this] { return m_tasks.empty() && !m_running; });
}

void WorkerQueue::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_tasks.begin()->first.first;
        if (Clock::now() < due) {
            // An earlier task may be posted meanwhile, so after waking the loop looks at the front
            // of the map again.
            m_wake.wait_until(lock, due);
            continue;
        }
        Task task = std::move(m_tasks.begin()->second);
        m_tasks.erase(m_tasks.begin());
        m_running = true;
        lock.unlock();
        task();
        // Destroys the task's captures while the lock is free and before the queue can report
        // idle, so their destructors may post too.
        task = nullptr;
        lock.lock();
        m_running = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
}

} // namespace engine::sdk
