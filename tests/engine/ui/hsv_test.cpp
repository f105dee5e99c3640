/*
 * Checks the conversion between RGB and HSV in both directions, first against a table of known
 * colours and then by round trips over a grid of 8-bit colours. Hue is a fraction of a full turn,
 * so 1 means the same as 0.
 */
#include "engine/ui/hsv.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HsvTest, KnownColoursBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // Greys have no hue, so 0 is expected for them. For {1, 0.8, 0.6} the value is 1, the
    // saturation (1 - 0.6) / 1 = 0.4 and the hue (0.8 - 0.6) / 0.4 / 6 = 1/12.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},           {{0, 1, 0, 1}, {1.f / 3, 1, 1}}, {{0, 0, 1, 1}, {2.f / 3, 1, 1}},
        {{1, 0, 1, 1}, {5.f / 6, 1, 1}},     {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}}, {{0, 0, 0, 1}, {0, 0, 0}},
        {{1, 0.8f, 0.6f, 1}, {1.f / 12, 0.4f, 1}},
    };
    for (const Case& c : cases) {
        const Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        const Color back = HsvToRgb(c.hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    }
}

TEST(HsvTest, RoundTripsEveryEightBitStepAndWrapsTheHue) {
    // Steps of 17 give 16 levels per channel including both 0 and 255, so 4096 colours.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const Color c = Color::FromRgba8(r, g, b);
                const Color back = HsvToRgb(RgbToHsv(c));
                ASSERT_NEAR(back.r * 255, r, 0.01f);
                ASSERT_NEAR(back.g * 255, g, 0.01f);
                ASSERT_NEAR(back.b * 255, b, 0.01f);
            }
    const Color wrapped = HsvToRgb({1.0f, 1, 1}); // a full turn is red again
    EXPECT_NEAR(wrapped.r, 1, 1e-6f);
    EXPECT_NEAR(wrapped.g, 0, 1e-6f);
    // The value -1 is clamped to 0, which is black whatever the hue and saturation; alpha comes
    // out as 1.
    const Color clamped = HsvToRgb({0.5f, 2, -1});
    EXPECT_EQ(clamped, (Color{0, 0, 0, 1}));
}

} // namespace
} // namespace engine
