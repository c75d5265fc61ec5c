// Cost of the tween manager: one frame with many running tweens, plain and nested in two-child
// sequences, compared at the same number of animated values (10,000 sequences beside 20,000
// plain tweens: what a sequence costs per value it animates) and at the same number of tweens
// (the 30,000 of 10,000 sequences and their children beside 30,000 plain ones); and killing the
// tweens of one object among many live ones, beside a scan over every live tween (what finding
// them cost before tweens were indexed by their object). Ratios are of CPU time: the frames' as
// the benchmark measures it, the kills' as the thread's CPU clock times each one. It exits
// non-zero when a frame left a value unmoved or a kill missed its tween.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/RunValues.h"
#include "bench/support/ThreadCpuTime.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::EaseType;
using benchsupport::ThreadCpuSeconds;

bool g_failed = false;   // a run did not do the work it times

engine::tween::Tween FloatTween(float* v) {
    return engine::tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f).SetEase(EaseType::InOutSine);
}

void TickFrames(benchmark::State& state, std::vector<float>& values) {
    auto& manager = engine::tween::TweenManager::Current();
    manager.Tick(0, 0);  // the new tweens join and start
    for (auto _ : state) {
        manager.Tick(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["values"] = static_cast<double>(values.size());
    // Over a run's frames the eased step of a million-second tween stays below what a float
    // resolves, so the values stay 0; one long frame after the timing shows the ticked tweens
    // drive their values.
    manager.Tick(1e5f, 1e5f);
    if (std::find(values.begin(), values.end(), 0.0f) != values.end()) {
        g_failed = true;
        state.SkipWithError("a tick left a value where it was");
    }
}

// `range(0)` free-standing tweens.
void BM_TickPlainTweens(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
    for (float& v : values) FloatTween(&v);
    TickFrames(state, values);
}
BENCHMARK(BM_TickPlainTweens)->Arg(20000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// `range(0)` sequences of two joined tweens: twice as many animated values.
void BM_TickTwoChildSequences(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    std::vector<float> values(static_cast<std::size_t>(state.range(0)) * 2, 0.0f);
    for (std::size_t i = 0; i < values.size(); i += 2)
        engine::tween::Sequence::Create().Append(FloatTween(&values[i])).Join(FloatTween(&values[i + 1]));
    TickFrames(state, values);
}
BENCHMARK(BM_TickTwoChildSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Live tweens on `range(0)` objects, one each; every iteration gives one object a fresh tween and
// times killing that object's tweens (the manager's lookup, or the reference scan).
template <class Kill>
void KillOneTarget(benchmark::State& state, Kill kill) {
    engine::Engine eng{engine::EngineOptions{}};
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<float> values(count, 0.0f);
    std::vector<std::pair<engine::tween::Tween, const engine::Object*>> live;   // for the reference scan
    for (std::size_t i = 0; i < count; ++i) {
        objects.push_back(engine::GameObject::Create());
        live.emplace_back(FloatTween(&values[i]).SetTarget(objects.back()), objects.back().Get());
    }
    auto& manager = engine::tween::TweenManager::Current();
    manager.Tick(0, 0);
    std::size_t next = 0;
    int killed = 0;
    for (auto _ : state) {
        const std::size_t i = next++ % count;
        live[i].first = FloatTween(&values[i]).SetTarget(objects[i]);   // the one killed below
        const double start = ThreadCpuSeconds();
        killed += kill(live, objects[i].Get());
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (next % 1024 == 0) manager.Tick(0, 0);   // drop the killed ones now and then
    }
    state.counters["live"] = static_cast<double>(count);
    if (killed < static_cast<int>(state.iterations())) {
        g_failed = true;
        state.SkipWithError("a kill missed its tween");
    }
}

void BM_KillTarget(benchmark::State& state) {
    KillOneTarget(state, [](auto&, const engine::Object* target) { return engine::tween::KillTarget(target); });
}
BENCHMARK(BM_KillTarget)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kNanosecond);

void BM_KillTargetScanReference(benchmark::State& state) {
    KillOneTarget(state, [](auto& live, const engine::Object* target) {
        int n = 0;
        for (auto& [tween, object] : live)
            if (object == target && tween.IsActive()) {
                tween.Kill();
                ++n;
            }
        return n;
    });
}
BENCHMARK(BM_KillTargetScanReference)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // CPU time per iteration (the kills' manual time is the thread's CPU time too).
    benchsupport::RunValues times([](const auto& run) -> std::optional<double> {
        using Run = benchmark::BenchmarkReporter::Run;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") return std::nullopt;
        const bool manual = run.run_name.str().find("/manual_time") != std::string::npos;
        return manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
    });
    benchmark::RunSpecifiedBenchmarks(&times);
    const auto sequences = times.Value("BM_TickTwoChildSequences/10000");
    const auto sameValues = times.Value("BM_TickPlainTweens/20000");
    const auto sameTweens = times.Value("BM_TickPlainTweens/30000");
    std::printf("\nframe of 10,000 two-child sequences, CPU time:\n");
    if (sequences && sameValues)
        std::printf("  against 20,000 plain tweens (the same animated values): x%.2f\n", *sequences / *sameValues);
    if (sequences && sameTweens)
        std::printf("  against 30,000 plain tweens (the same number of tweens): x%.2f\n", *sequences / *sameTweens);
    for (const char* live : {"1000", "10000"}) {
        const auto indexed = times.Value(std::string("BM_KillTarget/") + live + "/manual_time");
        const auto scan = times.Value(std::string("BM_KillTargetScanReference/") + live + "/manual_time");
        if (indexed && scan)
            std::printf("kill one object's tweens among %s live, CPU time: %.0f ns, scan reference %.0f ns (x%.1f)\n", live,
                        *indexed, *scan, *scan / *indexed);
    }
    benchmark::Shutdown();
    if (g_failed) std::printf("a run did not do the work it times\n");
    return g_failed ? 1 : 0;
}
