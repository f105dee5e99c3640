#pragma once
// A fake date source for tests: the local date-time and UTC seconds are whatever the test sets.
#include "framework/platform/date_source.h"

namespace test_support {

class FakeDates final : public WQ::DateSource {
public:
    engine::DateTime now{2026, 5, 10, 12, 0, 0};
    double utcSeconds = 1'700'000'000.0;
    engine::DateTime LocalNow() const override { return now; }
    double UtcSecondsNow() const override { return utcSeconds; }
};

} // namespace test_support
