/*
 * Checks the easing curves against a table of known values, then the engine's own lookup table.
 * One test walks kRows and samples each curve at five points and beyond both ends, so a curve is
 * covered once it has a row there. The others tie the engine's table to the enum order and to its
 * names, and try the optional overshoot argument on OutBack. No state passes between the tests, so
 * they can run in any order.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using engine::Ease;

namespace {

struct Row {
    Ease ease;
    std::array<float, 5> expected; // at t = 0, 0.25, 0.5, 0.75, 1
};

// Values of the standard curves (quad .. bounce, back with overshoot 1.70158), computed apart
// from the engine's code.
const std::vector<Row> kRows = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InQuart, {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {Ease::OutQuart, {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {Ease::InOutQuart, {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {Ease::InElastic, {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {Ease::OutElastic, {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {Ease::InOutElastic, {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {Ease::InBounce, {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {Ease::OutBounce, {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {Ease::InOutBounce, {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
};

} // namespace

TEST(Ease, EveryCurveMatchesTheStandardFormulaAtFivePoints) {
    // The loop below visits just the rows, so comparing sizes first is what makes a curve without
    // a row fail.
    ASSERT_EQ(kRows.size(), engine::EaseTable().size()) << "a curve is missing from this table";
    const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const Row& row : kRows) {
        for (int i = 0; i < 5; ++i) {
            // The tolerance covers float rounding in the literals and the formula. InOutQuad at
            // 0.25, for one, is 2 * 0.25 * 0.25 = 0.125.
            EXPECT_NEAR(engine::EaseValue(row.ease, ts[i]), row.expected[i], 2e-6f)
                << engine::EaseName(row.ease) << " at t = " << ts[i];
        }
        // Ends are exact, and progress outside [0, 1] is clamped.
        EXPECT_EQ(engine::EaseValue(row.ease, 0), 0.f) << engine::EaseName(row.ease);
        EXPECT_EQ(engine::EaseValue(row.ease, 1), 1.f) << engine::EaseName(row.ease);
        EXPECT_EQ(engine::EaseValue(row.ease, -0.5f), 0.f) << engine::EaseName(row.ease);
        EXPECT_EQ(engine::EaseValue(row.ease, 1.5f), 1.f) << engine::EaseName(row.ease);
    }
}

TEST(Ease, TableIsInEnumOrderAndNamesRoundTrip) {
    const auto table = engine::EaseTable();
    for (size_t i = 0; i < table.size(); ++i) {
        // The enum value must equal the row's index, so a new Ease in the middle of the enum needs
        // its table row at the same place.
        EXPECT_EQ(static_cast<size_t>(table[i].ease), i);
        EXPECT_EQ(engine::EaseFromName(table[i].name), table[i].ease);
    }
    // An unknown name gives an empty optional, not a default curve.
    EXPECT_FALSE(engine::EaseFromName("OutWobble").has_value());
}

TEST(Ease, BackOvershootIsAdjustable) {
    // With no overshoot, out-back is out-cubic.
    EXPECT_NEAR(engine::EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);
    // At 0.75 an overshoot of 3 gives 1 - 4 * 0.015625 + 3 * 0.0625 = 1.125, above the 1.064137 of
    // the default.
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.75f, 3), engine::EaseValue(Ease::OutBack, 0.75f));
}
