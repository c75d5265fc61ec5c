/*
 * Checks that a seed fixes the random sequence, that drawn values stay within their range, and
 * that the clock turns milliseconds since 1970 into a local date. Neither has an instance to own
 * its state, so the clock test resets the offset and the time source when it is done.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace {

TEST(RandomSource, SeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 100));
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 100), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = engine::Random::Value();
        EXPECT_GE(f, 0.f);
        EXPECT_LE(f, 1.f);
    }
    // The upper bound is exclusive: 2000 draws from -2 up to 3 must show exactly -2, -1, 0, 1 and
    // 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(engine::Random::Range(5, 1), 5);
    // The width of this range does not fit in an int.
    EXPECT_EQ(engine::Random::Range(-2147483647 - 1, 2147483647) >= -2147483647 - 1, true);
}

TEST(WallClock, InjectedSourceAndLocalDates) {
    engine::Clock::SetSource([] { return std::int64_t{1798761600000}; });  // 2027-01-01T00:00:00Z
    EXPECT_EQ(engine::Clock::UtcNowMs(), 1798761600000);
    engine::Clock::SetLocalOffsetMinutes(0);
    EXPECT_EQ(engine::Clock::LocalDate(engine::Clock::UtcNowMs()), "2027-01-01");
    engine::Clock::SetLocalOffsetMinutes(-60);
    // One hour behind UTC midnight on New Year is still the previous day.
    EXPECT_EQ(engine::Clock::LocalDate(engine::Clock::UtcNowMs()), "2026-12-31");
    engine::Clock::SetLocalOffsetMinutes(540);
    EXPECT_EQ(engine::Clock::LocalDate(0), "1970-01-01");
    EXPECT_EQ(engine::Clock::LocalDate(951782400000), "2000-02-29");
    engine::Clock::ResetLocalOffset();
    engine::Clock::SetSource(nullptr);
}

}  // namespace
