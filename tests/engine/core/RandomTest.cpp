/*
 * Pins down the random generator's contract: a seed fixes the whole sequence, and the int and
 * float ranges treat their upper bound differently.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace lf::test {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), a);
    Random::InitState(43);
    EXPECT_NE(draw(), a);
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    Random::InitState(1);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        int r = Random::Range(-1, 2);
        ASSERT_GE(r, -1);
        ASSERT_LT(r, 2);
        ++seen[static_cast<size_t>(r + 1)];
    }
    // An even spread of 3000 draws gives each value about 1000, and the fixed seed makes the
    // outcome the same on every run.
    for (int n : seen) EXPECT_GT(n, 800);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(7);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

}  // namespace
}  // namespace lf::test
