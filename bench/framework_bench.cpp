// A 10-photo draw of the gacha engine over a 200-item pool, and balance formatting.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/PhotoPoolDraw.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/gacha/GachaTracker.h"
#include "framework/manager/ObserverManager.h"
#include "framework/toolkit/Toolkit.h"

namespace {

using namespace Parvell::Core;

void BM_GachaTenDrawOver200Photos(benchmark::State& state) { benchsupport::TenDrawsOver200Photos(state); }
BENCHMARK(BM_GachaTenDrawOver200Photos);

void BM_FormatLongToString(benchmark::State& state) {
    // The values lie on both sides of 1,000 and of 1,000,000, and end with the largest 64-bit
    // signed integer.
    const std::int64_t values[] = {0, 999, 1'500, 999'999, 1'234'567, 9'223'372'036'854'775'807};
    std::size_t i = 0;
    for (auto _ : state) {
        // The index cycles through the list, so the time is an average over the mix; the 6 must
        // match the number of values.
        auto text = Parvell::Util::Toolkit::FormatLongToString(values[i++ % 6]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatLongToString);

}  // namespace

BENCHMARK_MAIN();
