// Cost of one frame of the tween manager with many running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_TickTenThousandTweens(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[i];
        engine::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f)
            .SetEase(engine::tween::EaseType::InOutSine);
    }
    auto& manager = engine::tween::TweenManager::Current();
    manager.Tick(0, 0);  // the new tweens join and start
    for (auto _ : state) {
        manager.Tick(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickTenThousandTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TickTenThousandTweensInSequences(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (int i = 0; i < count; i += 2) {
        float* a = &values[i];
        float* b = &values[i + 1];
        engine::tween::Sequence::Create()
            .Append(engine::tween::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 1e6f))
            .Join(engine::tween::To([b] { return *b; }, [b](float x) { *b = x; }, 1.0f, 1e6f));
    }
    auto& manager = engine::tween::TweenManager::Current();
    manager.Tick(0, 0);
    for (auto _ : state) {
        manager.Tick(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickTenThousandTweensInSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
