#pragma once
// The framework's gacha engine alone, drawing ten over a pool of 200 photos (a tenth of them
// uncommon) with a rule in the shape of the game's collection that counts copies per photo and
// a pick among the drawn grade's photos from an index built once, as the game's collection picks
// from its draw pool: a bench body of its own, and the peer of the whole draw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/gacha/GachaTracker.h"
#include "framework/manager/ObserverManager.h"

namespace benchsupport {

struct PoolPhoto {
    int id;
    Parvell::Core::Grade grade;
};

class PoolRule : public Parvell::Core::IGachaAction<const PoolPhoto*> {
public:
    explicit PoolRule(const std::vector<PoolPhoto>& photos) : copies(photos.size(), 0) {
        for (const auto& p : photos) ++perGrade[static_cast<int>(p.grade)];
    }
    std::int32_t GetGoodsAllowedCount(const PoolPhoto* const&) override { return 1; }
    std::int32_t GetGradeAllowedCount(Parvell::Core::Grade grade) override { return perGrade[static_cast<int>(grade)]; }
    void IncreaseQuantity(const PoolPhoto* const& photo, std::int32_t quantity) override {
        copies[static_cast<std::size_t>(photo->id)] += quantity;
    }
    int perGrade[6] = {};
    std::vector<int> copies;
};

class PoolTracker : public Parvell::Core::GachaTracker<const PoolPhoto*> {
public:
    PoolTracker(Parvell::Core::GachaInfo info, PoolRule& rule, const std::vector<PoolPhoto>& photos)
        : GachaTracker(std::move(info), 1, 0, 0, rule) {
        for (const auto& p : photos) byGrade_[static_cast<int>(p.grade)].push_back(&p);
    }

protected:
    // Picks uniformly among the photos of the grade from the index.
    const PoolPhoto* GetRandomItem(const Parvell::Core::GachaGradeInfo&, Parvell::Core::Grade grade) override {
        const auto& candidates = byGrade_[static_cast<int>(grade)];
        if (candidates.empty()) return nullptr;
        return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    }

private:
    std::vector<const PoolPhoto*> byGrade_[6];
};

inline void TenDrawsOver200Photos(benchmark::State& state) {
    using namespace Parvell::Core;
    engine::Engine eng{engine::EngineOptions{}};
    engine::Random::InitState(42);
    std::vector<PoolPhoto> photos;
    for (int i = 0; i < 200; ++i) photos.push_back({i, i % 10 == 0 ? Grade::Uncommon : Grade::Common});
    Parvell::Util::OrderedMap<Grade, std::int32_t> weights;
    for (Grade g : {Grade::Common, Grade::Uncommon, Grade::Rare, Grade::Epic, Grade::Legendary, Grade::Unique})
        weights.Set(g, g == Grade::Common ? 90 : (g == Grade::Uncommon ? 10 : 0));
    GachaInfo::LevelTable levels;
    levels.Set(1, GachaGradeInfo(1, 2147483647, weights));
    PoolRule rule(photos);
    PoolTracker tracker(GachaInfo(10001, std::move(levels)), rule, photos);
    Parvell::Manager::ObserverManager::Instance();  // created outside the timed loop
    for (auto _ : state) {
        auto result = tracker.Gacha(10);
        benchmark::DoNotOptimize(result);
    }
}

}  // namespace benchsupport
