/*
 * Moves callables from posting threads to the thread that drains them. Both sides share one vector
 * under a mutex, and tasks run outside the lock.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

void MainThreadQueue::Post(Task task) {
    if (!task) return;
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(task));
}

size_t MainThreadQueue::Drain() {
    std::vector<Task> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Emptying the queue by swap lets a task call Post without deadlocking on m_mutex.
        tasks.swap(m_pending);
    }
    for (auto& task : tasks) {
        // One failing result must not drop the others posted in the same frame.
        try {
            task();
        } catch (const std::exception& error) {
            Log::Error(std::string("posted result failed: ") + error.what());
        }
    }
    return tasks.size();
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

} // namespace engine
