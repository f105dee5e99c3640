#pragma once
// Where the framework takes the date and time from: the engine's clock in the game (ClockDateSource),
// a fixed or stepped date in tests.
#include "engine/core/date_time.h"

namespace engine {
class Clock;
}

namespace WQ {

class DateSource {
public:
    virtual ~DateSource() = default;
    // The local date and time now.
    virtual engine::DateTime LocalNow() const = 0;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double UtcSecondsNow() const = 0;
};

// The engine clock's dates (game time: reproducible headless, --clock sets the start).
class ClockDateSource final : public DateSource {
public:
    // The clock must outlive the source.
    explicit ClockDateSource(const engine::Clock& clock) : m_clock(clock) {}
    engine::DateTime LocalNow() const override;
    double UtcSecondsNow() const override;

private:
    const engine::Clock& m_clock;
};

} // namespace WQ
