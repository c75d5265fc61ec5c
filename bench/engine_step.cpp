// Cost of a frame with nothing to do: Engine::Step over a few thousand idle components with the
// null renderer, beside the way frames were stepped before the engine kept its component lists
// (every active component collected again each frame and checked in each pass). And the cost of a
// frame that adds or removes an object (an effect, a toast): Engine::Step placing only what
// changed, beside the same frames building the lists whole at every change, as every frame after
// a change did before (the engine keeps that whole build for scene changes; the peer switches it
// on for every change). The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/RunValues.h"
#include "engine/async/MainThread.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

namespace {

// A component with no steps of its own (data, a marker).
class Idle : public engine::Component {};

// A component with an Update of its own that has nothing to do this frame.
class Polling : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

// A component with both per-frame steps of its own, neither with anything to do this frame.
class Waiting : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
    void LateUpdate() override { benchmark::DoNotOptimize(this); }
};

// Objects of ten components each, in groups of ten under a parent: a scene's usual depth.
template <class T>
void Populate(int components) {
    engine::Ref<engine::GameObject> parent;
    for (int i = 0; i < components / 10; ++i) {
        if (i % 10 == 0) parent = engine::GameObject::Create("group");
        auto object = engine::GameObject::Create("object", parent);
        for (int k = 0; k < 10; ++k) object->AddComponent<T>();
    }
}

// The old frame, over the same objects: every active component collected again and the three
// passes' checks made on each; with the null renderer and no render hooks it drew nothing.
void CollectActive(engine::GameObject& object, std::vector<engine::Component*>& out) {
    if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
    for (auto& c : object.Components())
        if (!c->IsDestroying()) out.push_back(c.get());
    for (engine::GameObject* child : object.GetTransform().Children()) CollectActive(*child, out);
}
bool Runs(engine::Component* c) {
    return c->Enabled() && !c->IsDestroying() && c->GetGameObject().ActiveInHierarchy();
}
void OldStep(engine::Engine& eng) {
    eng.Input().BeginFrame();
    engine::MainThread::Drain();
    std::vector<engine::Component*> frame;
    for (engine::GameObject* root : eng.ActiveScene().RootObjects()) CollectActive(*root, frame);
    for (engine::GameObject* root : eng.KeptScene().RootObjects()) CollectActive(*root, frame);
    for (engine::Component* c : frame) benchmark::DoNotOptimize(c->Enabled());  // the Start pass: all started
    for (engine::Component* c : frame)
        if (Runs(c)) c->Update();
    eng.Scheduler().Tick(eng.time.time, eng.time.unscaledTime);
    eng.Tweens().Tick(eng.time.delta, eng.time.unscaledDelta);
    for (engine::Component* c : frame)
        if (Runs(c)) c->LateUpdate();
}

// Draws nothing, but is listed among the drawers and sorted by its order.
class Drawing : public engine::Component {
public:
    explicit Drawing(int order) : order_(order) {}
    bool WantsRender() const override { return true; }
    int RenderOrder() const override { return order_; }

private:
    int order_;
};

// An object of ten components, one of them drawing.
engine::Ref<engine::GameObject> AddObject(engine::Ref<engine::GameObject> parent, int order) {
    auto object = engine::GameObject::Create("object", parent);
    for (int k = 0; k < 9; ++k) object->AddComponent<Polling>();
    object->AddComponent<Drawing>(order);
    return object;
}

bool g_failed = false;

void SetPer1000(benchmark::State& state, int components) {
    state.counters["per_1000"] = benchmark::Counter(state.iterations() * (components / 1000.0),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class T>
void BM_Step(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    const int components = static_cast<int>(state.range(0));
    Populate<T>(components);
    eng.Step(1.0f / 60);  // Awake, Start and the first frame are done
    for (auto _ : state) eng.Step(1.0f / 60);
    SetPer1000(state, components);
}

template <class T>
void BM_OldStep(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    const int components = static_cast<int>(state.range(0));
    Populate<T>(components);
    eng.Step(1.0f / 60);
    for (auto _ : state) OldStep(eng);
    SetPer1000(state, components);
}

// Every frame one object of ten components comes or goes, among `components` in groups of ten
// objects; with `whole`, the lists are built whole at every change.
template <bool whole>
void BM_StepWithChange(benchmark::State& state) {
    engine::Engine eng{engine::EngineOptions{}};
    eng.BuildListsWholeAtEveryChange(whole);
    const int components = static_cast<int>(state.range(0));
    engine::Ref<engine::GameObject> group;
    for (int i = 0; i < components / 10; ++i) {
        if (i % 10 == 0) group = engine::GameObject::Create("group");
        AddObject(group, i % 4);
    }
    eng.Step(1.0f / 60);
    engine::Ref<engine::GameObject> added;
    int frame = 0;
    for (auto _ : state) {
        if (added) {
            engine::GameObject::Destroy(added);
            added = {};
        } else {
            added = AddObject(group, frame % 4);
        }
        eng.Step(1.0f / 60);
        ++frame;
    }
    // The frames stepped every component, and the lists held what a whole build gives.
    const auto kept = eng.KeptLists();
    if (kept.active.size() < static_cast<std::size_t>(components) || !(kept == eng.ListsBuiltWhole())) {
        g_failed = true;
        state.SkipWithError("the frames did not step the components");
    }
    SetPer1000(state, components);
}

BENCHMARK_TEMPLATE(BM_Step, Idle)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OldStep, Idle)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, Polling)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OldStep, Polling)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Step, Waiting)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OldStep, Waiting)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_StepWithChange, false)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_StepWithChange, true)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues per1000(benchsupport::RunValues::IterationCounter("per_1000"), benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&per1000);
    std::printf("\nold frame / Engine::Step, per 1,000 components:\n");
    for (const char* kind : {"Idle", "Polling", "Waiting"})
        for (const char* count : {"1000", "4000"}) {
            const std::string now = std::string("BM_Step<") + kind + ">/" + count;
            const std::string old = std::string("BM_OldStep<") + kind + ">/" + count;
            const auto a = per1000.Value(old), b = per1000.Value(now);
            if (a && b)
                std::printf("  %-8s %5s components: %8.2f us / %6.2f us = x%.1f\n", kind, count, *a * 1e6, *b * 1e6,
                            *a / *b);
        }
    std::printf("\nbuilt whole at every change / kept lists, an object added or removed every frame, per 1,000 components:\n");
    for (const char* count : {"1000", "4000"}) {
        const auto a = per1000.Value(std::string("BM_StepWithChange<true>/") + count);
        const auto b = per1000.Value(std::string("BM_StepWithChange<false>/") + count);
        if (a && b)
            std::printf("  %5s components: %8.2f us / %6.2f us = x%.1f\n", count, *a * 1e6, *b * 1e6, *a / *b);
    }
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
