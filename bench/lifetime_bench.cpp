// The cost of the one weak handle and of subscriptions, beside their peers in the same run:
// reading 1,000 elements through Ref<Element> against raw pointers and the element handle the
// engine had before (a shared Element* token, kept here as the reference), and an event-bus
// subscription that ends with its holder against the hand-paired add and remove.
#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/RunValues.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Element.h"
#include "framework/manager/EventBus.h"

namespace {

using engine::ui::Element;
constexpr int kElements = 1000;

// The element handle before the engine had one handle type: a token shared with the element.
struct TokenHandle {
    std::shared_ptr<Element*> token;
    Element* element = nullptr;
    Element* Get() const { return token && *token ? element : nullptr; }
};

struct Tree {
    Tree() {
        for (int i = 0; i < kElements; ++i) {
            std::string name = "e";
            name += std::to_string(i);
            Element& e = root.Add(std::make_unique<Element>(std::move(name)));
            raw.push_back(&e);
            refs.push_back(e.Self());
            tokens.push_back({std::make_shared<Element*>(&e), &e});
        }
    }
    Element root{"root"};
    std::vector<Element*> raw;
    std::vector<engine::Ref<Element>> refs;
    std::vector<TokenHandle> tokens;
};

template <class Read>
void ReadAll(benchmark::State& state, Read read) {
    Tree tree;
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int i = 0; i < kElements; ++i)
            if (const Element* e = read(tree, i)) sum += e->ChildCount() + 1;
        benchmark::DoNotOptimize(sum);
    }
}

void BM_ReadRawPointers(benchmark::State& state) {
    ReadAll(state, [](const Tree& t, int i) { return t.raw[static_cast<std::size_t>(i)]; });
}
BENCHMARK(BM_ReadRawPointers);

void BM_ReadRefHandles(benchmark::State& state) {
    ReadAll(state, [](const Tree& t, int i) { return t.refs[static_cast<std::size_t>(i)].Get(); });
}
BENCHMARK(BM_ReadRefHandles);

void BM_ReadTokenHandles(benchmark::State& state) {
    ReadAll(state, [](const Tree& t, int i) { return t.tokens[static_cast<std::size_t>(i)].Get(); });
}
BENCHMARK(BM_ReadTokenHandles);

struct Listener {
    void OnNotify(const std::string&, const std::any&) {}
    Parvell::Manager::EventBus::NotifyEventHandler Handler() {
        return Parvell::Manager::EventBus::NotifyEventHandler::Bind<&Listener::OnNotify>(this);
    }
};

void BM_BusAddAndRemoveByHand(benchmark::State& state) {
    Parvell::Manager::EventBus bus;
    Listener l, other;
    bus.AddObserver("k", other.Handler());  // the key stays, as a key with listeners does
    for (auto _ : state) {
        bus.AddObserver("k", l.Handler());
        bus.RemoveObserver("k", l.Handler());
    }
}
BENCHMARK(BM_BusAddAndRemoveByHand);

void BM_BusSubscriptionThatEnds(benchmark::State& state) {
    Parvell::Manager::EventBus bus;
    Listener l, other;
    bus.AddObserver("k", other.Handler());
    for (auto _ : state) {
        engine::Subscription sub = bus.Subscribe("k", l.Handler());
        benchmark::DoNotOptimize(sub);
    }
}
BENCHMARK(BM_BusSubscriptionThatEnds);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues cpu(benchsupport::RunValues::CpuNanoseconds);
    benchmark::RunSpecifiedBenchmarks(&cpu);
    std::printf("\nratios of CPU time:\n");
    cpu.PrintRatio("BM_ReadRefHandles", "BM_ReadRawPointers", "ns");
    cpu.PrintRatio("BM_ReadRefHandles", "BM_ReadTokenHandles", "ns");
    cpu.PrintRatio("BM_BusSubscriptionThatEnds", "BM_BusAddAndRemoveByHand", "ns");
    benchmark::Shutdown();
    return 0;
}
