#pragma once
// One count for every record the stand-ins write (SDK records, native calls), whatever the file:
// each record takes the next number, so records kept in different files can be put back in the
// order they were made. Thread-safe.
#include <cstdint>

namespace engine {

// The next number: 1 for the first record of the process, then one more each call.
std::int64_t NextRecordSequence();

} // namespace engine
