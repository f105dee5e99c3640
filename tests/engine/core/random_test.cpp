/*
 * Checks that a seed fixes the draws, that the gameplay and cosmetic streams do not disturb each
 * other, and that ranges and chances keep their bounds. Seeds are fixed, so the statistical checks
 * give the same result on each run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::Random;

TEST(Random, SameSeedSameDrawsAndStreamsAreIndependent) {
    Random a(42), b(42);
    std::vector<int> drawsA, drawsB;
    for (int i = 0; i < 100; ++i) {
        drawsA.push_back(a.Gameplay().Range(0, 1000));
        // Cosmetic draws on one side only must not shift the gameplay stream.
        b.Cosmetic().Value();
        drawsB.push_back(b.Gameplay().Range(0, 1000));
    }
    EXPECT_EQ(drawsA, drawsB);

    Random c(43);
    int same = 0;
    // With 1000 possible values, 100 draws should match by chance about 0.1 times, so 10 is a
    // generous limit.
    for (int i = 0; i < 100; ++i) same += c.Gameplay().Range(0, 1000) == drawsA[i];
    EXPECT_LT(same, 10);

    a.Reseed(7);
    b.Reseed(7);
    EXPECT_EQ(a.Seed(), 7u);
    EXPECT_EQ(a.Cosmetic().NextBits(), b.Cosmetic().NextBits());
    // One seed must not give both streams the same sequence.
    EXPECT_NE(Random(7).Gameplay().NextBits(), Random(7).Cosmetic().NextBits());
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    Random random(1);
    auto& stream = random.Gameplay();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = stream.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = stream.Range(2.5f, 3.5f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 3.5f);
        const double u = stream.Value();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // -3 to 3, as the upper bound is excluded.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(stream.Range(5, 5), 5);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(stream.Range(5, 2), 5);
    // The full int range does not overflow.
    const int wide = stream.Range(INT32_MIN, INT32_MAX);
    // The width of this range does not fit in an int.
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, ChanceHonoursItsEndsAndRoughlyItsMiddle) {
    Random random(9);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(random.Gameplay().Chance(0));
        ASSERT_TRUE(random.Gameplay().Chance(1));
        hits += random.Gameplay().Chance(0.3);
    }
    // The spread is about 46 hits, so 300 leaves ample room.
    EXPECT_NEAR(hits, 3000, 300);
}
