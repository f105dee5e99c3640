#pragma once
// Results posted from worker threads (network replies, SDK reports), run on the main thread at the
// start of the next frame (the "posted results" phase of MainLoop).
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Safe from any thread. The task runs on the main thread in the next drain, in posting order.
    // The queue must outlive every thread that may still post to it.
    void Post(Task task);

    // Runs every task posted before the call began (main thread only). Tasks posted meanwhile,
    // including by the tasks themselves, wait for the next drain. Returns how many ran.
    size_t Drain();

    size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_pending;
};

// A flag a worker sets and the next frame reads ("set from a worker, read by the next frame").
class FrameFlag {
public:
    void Set() { m_value.store(true, std::memory_order_release); }
    bool IsSet() const { return m_value.load(std::memory_order_acquire); }
    // Reads and clears in one step: true once per Set.
    bool Take() { return m_value.exchange(false, std::memory_order_acq_rel); }

private:
    std::atomic<bool> m_value{false};
};

} // namespace engine
