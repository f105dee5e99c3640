/*
 * Checks the per-key day markers: a key counts as new when the current date is on a later day than
 * the stored one, and marking it ends that until the next midnight. A table of stored texts and
 * dates drives the parameterised test. The two tests after it follow the text written to the
 * preferences and replace the fixture's date source with one on an engine clock. The state between
 * calls is in the preferences, so the order of asking and marking matters.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "framework/tables/helper.h"
#include "framework_fixture.h"

namespace {

using engine::DateTime;
using WQ::Helper;
using framework_test::FrameworkTest;

struct DayCase {
    const char* name;
    const char* stored;  // the marker before the test; nullptr: never stored
    DateTime today;
    bool newDay;
};

void PrintTo(const DayCase& c, std::ostream* out) { *out << c.name; }

// Years, months and days must be compared together. With 2026-06-02 stored and 2026-05-20 today,
// the day number alone (2 against 20) would wrongly say new.
const DayCase kDays[] = {
    {"FirstUse", nullptr, {2026, 5, 10, 9, 0, 0}, true},
    {"SameDayEarlier", "2026-05-10 00:00:01", {2026, 5, 10, 23, 59, 59}, false},
    {"SameDayLater", "2026-05-10 23:00:00", {2026, 5, 10, 8, 0, 0}, false},
    {"NextDayJustAfterMidnight", "2026-05-10 23:59:59", {2026, 5, 11, 0, 0, 0}, true},
    {"MonthEnd", "2026-01-31 20:00:00", {2026, 2, 1, 7, 0, 0}, true},
    {"YearEnd", "2026-12-31 23:00:00", {2027, 1, 1, 0, 30, 0}, true},
    {"LeapDay", "2028-02-28 10:00:00", {2028, 2, 29, 10, 0, 0}, true},
    {"ClockSetBackADay", "2026-05-11 08:00:00", {2026, 5, 10, 8, 0, 0}, false},
    {"ClockSetBackAcrossAYear", "2027-01-01 08:00:00", {2026, 12, 31, 8, 0, 0}, false},
    {"StoredLaterMonthEarlierDay", "2026-06-02 08:00:00", {2026, 5, 20, 8, 0, 0}, false},
    {"StoredEarlierYearLaterMonth", "2025-12-31 08:00:00", {2026, 5, 10, 8, 0, 0}, true},
    {"StoredTextThatIsNotADate", "yesterday", {2026, 5, 10, 8, 0, 0}, true},
};

class DayMarkers : public framework_test::FrameworkTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayMarkers, IsNewDay) {
    const DayCase& c = GetParam();
    // A null marker leaves the key absent, which is the first-use case.
    if (c.stored) preferences.SetString("DailyTaskDay", c.stored);
    dates.now = c.today;
    EXPECT_EQ(Helper::IsNewDay("DailyTaskDay"), c.newDay);
}

INSTANTIATE_TEST_SUITE_P(Helper, DayMarkers, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, ANewDayStaysNewUntilItIsMarked) {
    dates.now = {2027, 1, 1, 9, 15, 0};
    EXPECT_TRUE(Helper::IsNewDay("ShopGoldFreeDay"));
    // Asking about an unknown key writes a marker one day back, so the second question still
    // answers new.
    EXPECT_EQ(preferences.GetString("ShopGoldFreeDay", ""), "2026-12-31 09:15:00"); // yesterday
    EXPECT_TRUE(Helper::IsNewDay("ShopGoldFreeDay"));

    Helper::SetNewDay("ShopGoldFreeDay");
    EXPECT_EQ(preferences.GetString("ShopGoldFreeDay", ""), "2027-01-01 09:15:00");
    EXPECT_FALSE(Helper::IsNewDay("ShopGoldFreeDay"));
    dates.now = {2027, 1, 1, 23, 59, 59};
    EXPECT_FALSE(Helper::IsNewDay("ShopGoldFreeDay"));
    dates.now = {2027, 1, 2, 0, 0, 0};
    EXPECT_TRUE(Helper::IsNewDay("ShopGoldFreeDay"));
    // Keys are independent.
    EXPECT_TRUE(Helper::IsNewDay("SevenDayData"));
}

TEST_F(FrameworkTest, MarkersRunOnTheEngineClock) {
    engine::Clock clock(engine::ClockMode::Fixed);
    clock.SetLocalDateTime({2026, 3, 31, 23, 59, 59});
    WQ::ClockDateSource source(clock);
    WQ::Services::SetDateSource(&source);
    Helper::SetNewDay("SigninData");
    EXPECT_FALSE(Helper::IsNewDay("SigninData"));
    clock.BeginFrame(); // 1/60 s later: still 23:59:59
    EXPECT_FALSE(Helper::IsNewDay("SigninData"));
    // With the frame above this makes 61 frames, about 1.017 s, which carries 23:59:59 on 31 March
    // just into 1 April.
    for (int frame = 0; frame < 60; ++frame) clock.BeginFrame();
    EXPECT_EQ(clock.LocalNow().month, 4);
    EXPECT_TRUE(Helper::IsNewDay("SigninData"));
}

} // namespace
