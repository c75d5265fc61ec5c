// The cost of the one weak handle and of subscriptions, beside their peers in the same run:
// reading 1,000 elements through Ref<Element> against raw pointers and the element handle the
// engine had before (a shared Element* token, kept here as the reference); an event-bus
// subscription that ends with its holder against the hand-paired add and remove; and the
// engine's callback lists (a button's clicks, an element's events, the frame hooks) against the
// id-paired lists they replaced (kept here as the reference): a listener added and ended, and
// a click or an event reaching three listeners.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/RunValues.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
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

// A click list before lists ended their registrations: ids paired by hand, and a call that
// takes the ids first and copies each handler before calling it (so handlers may change it).
struct IdPairedList {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> handlers;
    std::uint64_t next = 0;
    std::uint64_t Add(std::function<void()> fn) {
        handlers.emplace_back(++next, std::move(fn));
        return next;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void Invoke() {
        std::vector<std::uint64_t> ids;
        for (const auto& h : handlers) ids.push_back(h.first);
        for (std::uint64_t id : ids) {
            auto it = std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; });
            if (it == handlers.end()) continue;
            auto fn = it->second;
            fn();
        }
    }
};

// Set when a run called nothing: the program then exits non-zero.
bool g_calledNothing = false;
void CalledNothing(benchmark::State& state) {
    g_calledNothing = true;
    state.SkipWithError("no listener was called");
}

// The game's listeners capture their view and something of their own.
struct Counter {
    std::size_t calls = 0;
};
std::function<void()> Listener(Counter& c, int tag) {
    return [&c, tag] { c.calls += static_cast<std::size_t>(tag); };
}

void BM_ListenerAddAndRemoveByHand(benchmark::State& state) {
    IdPairedList list;
    Counter c;
    const std::uint64_t other = list.Add(Listener(c, 1));   // a button keeps its other listeners
    for (auto _ : state) list.Remove(list.Add(Listener(c, 2)));
    list.Remove(other);
}
BENCHMARK(BM_ListenerAddAndRemoveByHand);

void BM_ListenerSubscriptionThatEnds(benchmark::State& state) {
    engine::CallbackList<> list;
    Counter c;
    auto other = list.Add(Listener(c, 1));
    for (auto _ : state) {
        engine::Subscription sub = list.Add(Listener(c, 2));
        benchmark::DoNotOptimize(sub);
    }
}
BENCHMARK(BM_ListenerSubscriptionThatEnds);

void BM_CallThreeListenersByHand(benchmark::State& state) {
    IdPairedList list;
    Counter c;
    for (int i = 1; i <= 3; ++i) list.Add(Listener(c, i));
    for (auto _ : state) list.Invoke();
    benchmark::DoNotOptimize(c.calls);
    if (c.calls == 0) CalledNothing(state);
}
BENCHMARK(BM_CallThreeListenersByHand);

void BM_CallThreeListeners(benchmark::State& state) {
    engine::CallbackList<> list;
    Counter c;
    std::vector<engine::Subscription> subs;
    for (int i = 1; i <= 3; ++i) subs.push_back(list.Add(Listener(c, i)));
    for (auto _ : state) list.Invoke();
    benchmark::DoNotOptimize(c.calls);
    if (c.calls == 0) CalledNothing(state);
}
BENCHMARK(BM_CallThreeListeners);

void BM_ButtonListenerAddAndEnd(benchmark::State& state) {
    engine::ui::Button button("b");
    Counter c;
    auto other = button.OnClicked(Listener(c, 1));
    for (auto _ : state) button.OnClicked(Listener(c, 2)).End();
}
BENCHMARK(BM_ButtonListenerAddAndEnd);

// As the toolkit delivers them: a click on a button with three listeners, and a geometry change
// of an element with three handlers (the panel's dispatch of one event to one element).
void BM_ButtonClickToThreeListeners(benchmark::State& state) {
    engine::ui::Button button("b");
    Counter c;
    std::vector<engine::Subscription> subs;
    for (int i = 1; i <= 3; ++i) subs.push_back(button.OnClicked(Listener(c, i)));
    for (auto _ : state) {
        engine::ui::ClickEvent click;
        button.HandleEvent(click);
    }
    benchmark::DoNotOptimize(c.calls);
    if (c.calls == 0) CalledNothing(state);
}
BENCHMARK(BM_ButtonClickToThreeListeners);

void BM_ElementEventToThreeHandlers(benchmark::State& state) {
    Element element("e");
    Counter c;
    std::vector<engine::Subscription> subs;
    for (int i = 1; i <= 3; ++i) {
        subs.push_back(element.RegisterCallback<engine::ui::GeometryChangedEvent>(
            [fn = Listener(c, i)](engine::ui::GeometryChangedEvent&) { fn(); }));
    }
    for (auto _ : state) {
        engine::ui::GeometryChangedEvent changed;
        element.HandleEvent(changed);
    }
    benchmark::DoNotOptimize(c.calls);
    if (c.calls == 0) CalledNothing(state);
}
BENCHMARK(BM_ElementEventToThreeHandlers);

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
    cpu.PrintRatio("BM_ListenerSubscriptionThatEnds", "BM_ListenerAddAndRemoveByHand", "ns");
    cpu.PrintRatio("BM_CallThreeListeners", "BM_CallThreeListenersByHand", "ns");
    benchmark::Shutdown();
    return g_calledNothing ? 1 : 0;
}
