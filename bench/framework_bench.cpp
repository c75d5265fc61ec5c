// A 10-photo draw of the gacha engine over a 200-item pool, and balance formatting.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/gacha/GachaTracker.h"
#include "framework/manager/ObserverManager.h"
#include "framework/toolkit/Toolkit.h"

namespace {

using namespace Parvell::Core;

struct BenchPhoto {
    int id;
    Grade grade;
};

// A rule in the shape of the game's collection: every photo may be drawn again (the coin
// gacha), copies are counted per photo.
class BenchRule : public IGachaAction<const BenchPhoto*> {
public:
    explicit BenchRule(const std::vector<BenchPhoto>& photos) : copies(photos.size(), 0) {
        for (const auto& p : photos) ++perGrade[static_cast<int>(p.grade)];
    }
    std::int32_t GetGoodsAllowedCount(const BenchPhoto* const&) override { return 1; }
    std::int32_t GetGradeAllowedCount(Grade grade) override { return perGrade[static_cast<int>(grade)]; }
    void IncreaseQuantity(const BenchPhoto* const& photo, std::int32_t quantity) override {
        copies[static_cast<std::size_t>(photo->id)] += quantity;
    }
    int perGrade[6] = {};
    std::vector<int> copies;
};

class BenchTracker : public GachaTracker<const BenchPhoto*> {
public:
    BenchTracker(GachaInfo info, BenchRule& rule, const std::vector<BenchPhoto>& photos)
        : GachaTracker(std::move(info), 1, 0, 0, rule), photos_(photos) {}

protected:
    // Picks uniformly among the photos of the grade, as the game's collection does.
    const BenchPhoto* GetRandomItem(const GachaGradeInfo&, Grade grade) override {
        candidates_.clear();
        for (const auto& p : photos_)
            if (p.grade == grade) candidates_.push_back(&p);
        if (candidates_.empty()) return nullptr;
        return candidates_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates_.size())))];
    }

private:
    const std::vector<BenchPhoto>& photos_;
    std::vector<const BenchPhoto*> candidates_;
};

void BM_GachaTenDrawOver200Photos(benchmark::State& state) {
    engine::Engine eng;
    engine::Random::InitState(42);
    std::vector<BenchPhoto> photos;
    for (int i = 0; i < 200; ++i) photos.push_back({i, i % 10 == 0 ? Grade::Uncommon : Grade::Common});
    Parvell::Util::OrderedMap<Grade, std::int32_t> weights;
    for (Grade g : {Grade::Common, Grade::Uncommon, Grade::Rare, Grade::Epic, Grade::Legendary, Grade::Unique})
        weights.Set(g, g == Grade::Common ? 90 : (g == Grade::Uncommon ? 10 : 0));
    GachaInfo::LevelTable levels;
    levels.Set(1, GachaGradeInfo(1, 2147483647, weights));
    BenchRule rule(photos);
    BenchTracker tracker(GachaInfo(10001, std::move(levels)), rule, photos);
    Parvell::Manager::ObserverManager::Instance();  // created outside the timed loop
    for (auto _ : state) {
        auto result = tracker.Gacha(10);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_GachaTenDrawOver200Photos);

void BM_FormatLongToString(benchmark::State& state) {
    const std::int64_t values[] = {0, 999, 1'500, 999'999, 1'234'567, 9'223'372'036'854'775'807};
    std::size_t i = 0;
    for (auto _ : state) {
        auto text = Parvell::Util::Toolkit::FormatLongToString(values[i++ % 6]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatLongToString);

}  // namespace

BENCHMARK_MAIN();
