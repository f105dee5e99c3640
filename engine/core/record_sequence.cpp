/*
 * Hands out increasing numbers from one atomic counter shared by the process.
 */
#include "engine/core/record_sequence.h"

#include <atomic>

namespace engine {

std::int64_t NextRecordSequence() {
    static std::atomic<std::int64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace engine
