/*
 * Tests the calendar type and the frame clock that reports dates through it. DateTime is checked
 * for strict parsing and for arithmetic across day, month and year borders. Clock is checked in
 * fixed mode, where each BeginFrame adds 1/60 s, and in real-time mode, where it reads a time
 * source the test can replace.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include "engine/core/date_time.h"

using engine::Clock;
using engine::ClockMode;
using engine::DateTime;

TEST(DateTime, ParsesAndFormatsTheClockOption) {
    auto t = DateTime::Parse("2024-02-29 23:59:58");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, (DateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(t->Format(), "2024-02-29 23:59:58");
    EXPECT_EQ(t->FormatDate(), "2024-02-29");
    // 2024 is a leap year, so two seconds before the end of 29 February lead straight into March.
    EXPECT_EQ(t->AddSeconds(2).Format(), "2024-03-01 00:00:00");
    // Blanks around the text are accepted, while other trailing characters are refused in the next
    // test.
    EXPECT_EQ(DateTime::Parse("  2024-01-05 07:08:09 ")->Format(), "2024-01-05 07:08:09");
}

TEST(DateTime, RejectsMalformedOrImpossibleText) {
    // Covers days the month lacks (2023 is no leap year), fields out of range, a wrong separator,
    // a missing zero or field, letters and trailing text.
    for (const char* text : {"", "2024-02-30 00:00:00", "2023-02-29 12:00:00", "2024-13-01 00:00:00",
                             "2024-00-10 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                             "2024-01-01T00:00:00", "2024-1-01 00:00:00", "2024-01-01 00:00", "abcd-01-01 00:00:00",
                             "2024-01-01 00:00:00x"}) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
}

TEST(DateTime, EpochSecondsRoundTripAndWeekdays) {
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).ToEpochSeconds(), 0);
    // The day after 29 February 2000, a leap day that exists because 400 divides the year.
    EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0}).ToEpochSeconds(), 951868800);
    // Negative seconds must round down to the previous day; plain integer division would round
    // toward zero and land on 1970-01-01.
    EXPECT_EQ(DateTime::FromEpochSeconds(-1).Format(), "1969-12-31 23:59:59");
    const DateTime t{2026, 12, 27, 13, 5, 1};
    EXPECT_EQ(DateTime::FromEpochSeconds(t.ToEpochSeconds()), t);
    EXPECT_EQ(t.DayOfWeek(), 0); // a Sunday
    // Sunday is 0, so this Thursday is 4.
    EXPECT_EQ((DateTime{1970, 1, 1}).DayOfWeek(), 4);
    EXPECT_EQ(t.AddDays(5).FormatDate(), "2027-01-01");
    EXPECT_EQ(t.StartOfDay().Format(), "2026-12-27 00:00:00");
}

TEST(Clock, FixedModeStepsSixtiethsAndScalesOnlyScaledTime) {
    Clock clock(ClockMode::Fixed);
    EXPECT_EQ(clock.FrameCount(), 0);
    // No frame has begun, so no time has passed yet.
    EXPECT_EQ(clock.DeltaTime(), 0.f);
    for (int i = 0; i < 60; ++i) clock.BeginFrame();
    EXPECT_EQ(clock.FrameCount(), 60);
    EXPECT_NEAR(clock.Time(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 1.f / 60.f);

    clock.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) clock.BeginFrame();
    // One second at full scale plus 60 frames at half scale: 1.0 + 0.5. A new scale does not touch
    // time already counted.
    EXPECT_NEAR(clock.Time(), 1.5, 1e-9);
    EXPECT_NEAR(clock.UnscaledTime(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f / 60.f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.f / 60.f);

    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    clock.SetTimeScale(-3);
    EXPECT_EQ(clock.TimeScale(), 0.f);
}

TEST(Clock, SetDateAdvancesWithUnscaledGameTimeAndUtcSubtractsTheOffset) {
    Clock clock(ClockMode::Fixed);
    clock.SetUtcOffsetSeconds(8 * 3600);
    clock.SetLocalDateTime(*DateTime::Parse("2025-01-01 07:59:59"));
    clock.SetTimeScale(0); // the date follows unscaled time
    EXPECT_EQ(clock.LocalNow().Format(), "2025-01-01 07:59:59");
    // Local time minus the offset: 07:59:59 less 8 hours falls in the previous year.
    EXPECT_EQ(clock.UtcNow().Format(), "2024-12-31 23:59:59");
    for (int i = 0; i < 60; ++i) clock.BeginFrame();
    EXPECT_EQ(clock.LocalNow().Format(), "2025-01-01 08:00:00");
    EXPECT_EQ(clock.UtcNow().Format(), "2025-01-01 00:00:00");
    EXPECT_EQ(clock.UtcEpochMilliseconds(), 1735689600000);

    clock.SetUtcOffsetSeconds(-5 * 3600);
    // A new offset leaves local time alone and moves UTC: 08:00 plus 5 hours.
    EXPECT_EQ(clock.UtcNow().Format(), "2025-01-01 13:00:00");
}

TEST(Clock, RealTimeModeMeasuresAndClampsDeltas) {
    double now = 100.0;
    Clock clock(ClockMode::RealTime);
    // Captures now by reference, so the test moves time by changing the variable.
    clock.SetRealTimeSource([&] { return now; });
    clock.BeginFrame(); // nothing to measure from yet: one nominal step
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.f / 60.f);
    now += 0.05;
    clock.BeginFrame();
    EXPECT_NEAR(clock.UnscaledDeltaTimePrecise(), 0.05, 1e-9);
    now += 10; // a stall
    clock.BeginFrame();
    // The 10 s jump is cut to the maximum, so one stall cannot push the game far ahead in a single
    // frame.
    EXPECT_NEAR(clock.UnscaledDeltaTimePrecise(), Clock::kMaximumDelta, 1e-9);
    now -= 1; // a source going backwards never gives a negative delta
    clock.BeginFrame();
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.f);
}
