#pragma once
// Value types shared by the SDK stand-ins: typed properties of events and records, and the clock
// the records are stamped with.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk {

// One element of a list property.
using PropertyScalar = std::variant<std::int64_t, double, bool, std::string>;
using PropertyList = std::vector<PropertyScalar>;

// A typed property value: int, double, bool, text or a list of those.
using PropertyValue = std::variant<std::int64_t, double, bool, std::string, PropertyList>;

// Named properties in the order they were given. Written as one JSON object; when a name repeats,
// the last value wins.
using Properties = std::vector<std::pair<std::string, PropertyValue>>;

// Builds a property value from any int, double, bool or text the caller has at hand.
template <typename T>
PropertyValue MakeValue(T value) {
    if constexpr (std::is_same_v<T, bool>) return PropertyValue(value);
    else if constexpr (std::is_integral_v<T>) return PropertyValue(static_cast<std::int64_t>(value));
    else if constexpr (std::is_floating_point_v<T>) return PropertyValue(static_cast<double>(value));
    else return PropertyValue(std::string(value));
}

// Where the SDKs read time. Outside SDKs keep real time, so the defaults read the system clocks;
// the app may hand in the game clock to make records reproducible.
struct SdkClock {
    // Milliseconds since the Unix epoch, for the "time" field of records. Empty: system clock.
    std::function<std::int64_t()> unixMilliseconds;
    // Monotonic seconds, for the durations of timed events. Empty: steady clock.
    std::function<double()> elapsedSeconds;

    std::int64_t NowUnixMilliseconds() const;
    double NowElapsedSeconds() const;
};

} // namespace engine::sdk
