// One frame of the routine scheduler with many routines waiting on time.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

namespace {

class Host : public engine::Component {};

engine::Routine LongWait() {
    // A billion seconds is 60 billion steps of 1/60 s, so no wait ends while the benchmark runs.
    co_yield engine::WaitForSeconds{1e9f};
}

engine::Routine EveryFrame() {
    // Never finishes, so the number of routines to resume stays the same from frame to frame.
    for (;;) co_yield engine::NextFrame{};
}

void BM_FrameWithTimedWaiters(benchmark::State& state) {
    engine::Engine eng;
    auto host = engine::GameObject::Create("host")->AddComponent<Host>();
    // Starting the routines stays outside the timed loop, which measures Step alone.
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(LongWait());
    for (auto _ : state) eng.Step(1.0f / 60);
    state.counters["waiting"] = static_cast<double>(eng.Scheduler().RunningCount());
}
// The run with 0 waiters is the baseline: what 10000 costs beyond it is due to the waiters.
BENCHMARK(BM_FrameWithTimedWaiters)->Arg(0)->Arg(10000);

void BM_FrameWithRoutinesResumedEachFrame(benchmark::State& state) {
    engine::Engine eng;
    auto host = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(EveryFrame());
    for (auto _ : state) eng.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithRoutinesResumedEachFrame)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
