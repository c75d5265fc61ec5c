#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "framework/interface/IProbability.h"
#include "framework/toolkit/Toolkit.h"

using Parvell::Util::Toolkit;

namespace {

struct Weighted : Parvell::Core::IProbability {
    explicit Weighted(int w) : weight(w) {}
    int weight;
    std::int32_t GetWeight() const override { return weight; }
};

// Which item each possible draw gives, found by replaying the generator: the same seed gives
// the same draw, so the pick of RateSimulation is compared with the draw it consumed.
std::vector<int> PicksPerDraw(const std::vector<const Weighted*>& items, int weightMax) {
    std::vector<int> counts(items.size() + 1, 0);  // last slot: no item
    for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
        engine::Random::InitState(seed);
        const Weighted* pick = Toolkit::RateSimulation(weightMax, items);
        std::size_t slot = items.size();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == pick) slot = i;
        ++counts[slot];
    }
    return counts;
}

TEST(ToolkitRate, WeightedPickBoundaryIsZeroOrLess) {
    // The draw r picks the first item after which r - weights <= 0; check it draw by draw.
    const Weighted a(30), b(70);
    const std::vector<const Weighted*> items{&a, &b};
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 100);
        engine::Random::InitState(seed);
        const Weighted* pick = Toolkit::RateSimulation(100, items);
        EXPECT_EQ(pick, r <= 30 ? &a : &b) << "draw " << r;
    }
}

TEST(ToolkitRate, ZeroWeightFirstItemWinsOnlyDrawZeroAndGapsGiveNothing) {
    const Weighted zero(0), ten(10);
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 10);
        engine::Random::InitState(seed);
        EXPECT_EQ(Toolkit::RateSimulation(10, std::vector<const Weighted*>{&zero, &ten}), r == 0 ? &zero : &ten);
    }
    const Weighted five1(5), five2(5);
    const auto counts = PicksPerDraw({&five1, &five2}, 20);
    EXPECT_GT(counts[2], 0);  // draws 11..19 give no item
    EXPECT_TRUE(Toolkit::RateSimulation(10, std::vector<const Weighted*>{}) == nullptr);
}

TEST(ToolkitRate, PercentageChecks) {
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(Toolkit::RateSimulation(100.0f));
        EXPECT_FALSE(Toolkit::RateSimulation(-1.0f));
        EXPECT_TRUE(Toolkit::RateSimulation(50.0f, 0.0f, 50.0f));
        EXPECT_FALSE(Toolkit::RateSimulation(std::numeric_limits<float>::quiet_NaN()));
    }
}

TEST(ToolkitRate, EqualPick) {
    const std::vector<int> one{42};
    EXPECT_EQ(Toolkit::EqualRateSimulation(one), 42);
    EXPECT_THROW(Toolkit::EqualRateSimulation(std::vector<int>{}), std::out_of_range);
}

}  // namespace
