/*
 * Takes each time from the injected function when one is set, otherwise from the system clock or
 * the steady clock; the latter has an arbitrary zero, so only differences between its readings
 * mean something.
 */
#include "engine/sdk/sdk_types.h"

#include <chrono>

namespace engine::sdk {

std::int64_t SdkClock::NowUnixMilliseconds() const {
    if (unixMilliseconds) return unixMilliseconds();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SdkClock::NowElapsedSeconds() const {
    if (elapsedSeconds) return elapsedSeconds();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine::sdk
