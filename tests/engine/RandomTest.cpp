/*
 * Tests the random draws for their bounds, coverage and repeatability. The generator is reached
 * through static calls and shared, so each test seeds it before drawing. Integer draws exclude the
 * upper bound, float draws may return it, and an empty integer range gives back its lower bound.
 */
#include "engine/time/Random.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace engine;

TEST(RandomTest, IntDrawExcludesTheUpperBound) {
    struct Case {
        int lo, hi;
    };
    // Includes ranges at both ends of int, each at most 3 wide so that 500 draws can be expected
    // to hit every value.
    const Case cases[] = {{0, 3}, {-3, -1}, {5, 6}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    Random::Seed(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo));
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-7, -7), -7);
}

TEST(RandomTest, FloatDrawStaysWithinBothBounds) {
    struct Case {
        float lo, hi;
    };
    const float big = std::numeric_limits<float>::max();
    // For -big..big the span hi - lo overflows a float to infinity, so a plain lo + t * (hi - lo)
    // would fail the isfinite check.
    const Case cases[] = {{0, 1}, {-2.5f, -0.5f}, {0.1f, 0.7f}, {1e-30f, 2e-30f}, {-big, big}, {3, 3}};
    Random::Seed(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.lo, c.hi);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
        }
    }
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    const std::vector<std::string> items{"a", "b", "c", "d"};
    // Mixes the kinds of draw in one stream, so the comparison also covers how they follow one
    // another.
    auto draw = [&items] {
        std::vector<std::string> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(std::to_string(Random::Range(0, 1000)));
            out.push_back(std::to_string(Random::Range(-1.0f, 1.0f)));
            out.push_back(std::to_string(Random::Value()));
            out.push_back(Random::Pick(items));
        }
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);

    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(Random::Pick(items));
    EXPECT_EQ(picked.size(), items.size());
}
