#pragma once
// Where the framework takes the date and time from: the engine's clock in the game, a fixed or
// stepped date in tests.
#include "framework/date_time.h"

namespace WQ {

class IDateSource {
public:
    virtual ~IDateSource() = default;
    // The local date and time now.
    virtual DateTime LocalNow() const = 0;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double UtcSecondsNow() const = 0;
};

} // namespace WQ
