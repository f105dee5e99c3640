#pragma once
// Runs a job for every item on a few threads. Each job must touch only what is its own (its
// surface, its output file); the order the jobs run in does not change what they write.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace assetgen {

// True when every job returned true. Uses at most 8 threads: builds share the machine.
template <typename Item, typename Job>
bool EveryInParallel(const std::vector<Item>& items, const Job& job) {
    std::atomic<size_t> next = 0;
    std::atomic<bool> ok = true;
    const auto work = [&] {
        for (size_t i = next++; i < items.size(); i = next++)
            if (!job(items[i])) ok = false;
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return ok;
}

} // namespace assetgen
