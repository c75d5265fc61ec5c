// Style and layout cost of a 500-element UI document, from scratch and for a still frame; and
// the cost per element of a deep and a wide tree beside it, which should stay in proportion:
// nested auto-sized containers must not cost more per element the deeper they go. The nested
// cases lay out 40 levels of the hardest shapes alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "bench/support/RunValues.h"
#include "engine/ui/Document.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Panel.h"

namespace {

// 50 rows of a label, a button with a caption, an image and six boxes: 500 elements with the
// kind of sheet a screen uses (type, class, descendant and pseudo-class rules).
std::string Layout() {
    std::ostringstream os;
    os << "<UI><Style>\n"
          ".list { flex-direction: column; padding: 10px; }\n"
          ".row { flex-direction: row; height: 60px; margin-bottom: 4px; align-items: center; }\n"
          ".row Label { font-size: 18px; color: #ffffff; flex-grow: 1; }\n"
          ".row Button { width: 120px; height: 40px; background-color: #30b040; border-radius: 8px; }\n"
          "Button:hover { opacity: 0.9; }\n"
          ".box { width: 20px; height: 20px; margin-left: 2px; background-color: #203040; }\n"
          ".row .box.on { background-color: #ffcc00; transition: background-color 0.2s ease-out; }\n"
          "#list > .row:active { opacity: 0.8; }\n"
          "</Style><VisualElement name=\"list\" class=\"list\">\n";
    for (int i = 0; i < 50; ++i) {
        os << "<VisualElement class=\"row\" name=\"row" << i << "\"><Label text=\"Album number " << i
           << "\"/><Button name=\"b\"><Label text=\"OPEN\"/></Button><Image name=\"pic\" style=\"width: 40px; height: 40px\"/>";
        for (int k = 0; k < 5; ++k) os << "<VisualElement class=\"box" << (k % 2 ? " on" : "") << "\"/>";
        os << "</VisualElement>\n";
    }
    os << "</VisualElement></UI>";
    return os.str();
}

// `levels` nested auto-sized containers (padding, a border) with a text at the bottom.
std::string DeepLayout(int levels) {
    std::ostringstream os;
    os << "<UI><Style>.box { padding: 2px; border-width: 1px; }</Style>";
    for (int i = 1; i < levels; ++i) os << "<VisualElement class=\"box\">";
    os << "<Label text=\"At the bottom\"/>";
    for (int i = 1; i < levels; ++i) os << "</VisualElement>";
    os << "</UI>";
    return os.str();
}

// One auto-sized wrapping row of `count` texts.
std::string WideLayout(int count) {
    std::ostringstream os;
    os << "<UI><VisualElement style=\"flex-direction: row; flex-wrap: wrap; align-items: flex-start\">";
    for (int i = 0; i < count; ++i) os << "<Label text=\"Item " << i << "\" style=\"margin: 2px\"/>";
    os << "</VisualElement></UI>";
    return os.str();
}

std::size_t CountElements(const engine::ui::Element& e) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < e.ChildCount(); ++i) n += CountElements(*e.RawChild(i));
    return n;
}

// Style and layout of a freshly attached tree; the per-element counter is what the ratios use.
void StyleAndLayoutFromScratch(benchmark::State& state, const std::string& xml) {
    std::unique_ptr<engine::ui::Panel> panel;
    std::size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();   // tearing down the last tree is not part of the figure
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        elements = CountElements(root);
        state.ResumeTiming();
        panel->UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["per_element"] = benchmark::Counter(static_cast<double>(elements),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StyleAndLayoutFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, Layout()); }
BENCHMARK(BM_StyleAndLayoutFromScratch)->Unit(benchmark::kMicrosecond);

void BM_DeepFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, DeepLayout(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_DeepFromScratch)->Arg(16)->Arg(64)->Arg(250)->Unit(benchmark::kMicrosecond);

void BM_WideFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, WideLayout(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_WideFromScratch)->Arg(500)->Unit(benchmark::kMicrosecond);

// `levels` nested containers of one of the shapes a layout pass finds hardest, around one text:
// 0 plain columns, 1 rows and columns by turns with centred items (fit-content widths), 2
// wrapping rows with items at the line's start.
std::string NestedShape(int levels, int shape) {
    static const char* const sheets[] = {
        ".box { padding: 1px; }",
        ".box { padding: 1px; align-items: center; } .row { flex-direction: row; }",
        ".box { border-width: 1px; flex-direction: row; flex-wrap: wrap; align-items: flex-start; }"};
    std::ostringstream os;
    os << "<UI><Style>" << sheets[shape] << "</Style>";
    for (int i = 1; i < levels; ++i) os << (i % 2 ? "<VisualElement class=\"box row\">" : "<VisualElement class=\"box\">");
    os << "<Label name=\"leaf\" text=\"At the bottom\"/>";
    for (int i = 1; i < levels; ++i) os << "</VisualElement>";
    os << "</UI>";
    return os.str();
}

// Layout alone of a nested document: the text at the bottom changes each time, so every level
// above it is laid out again while the styles stay. Counts the text measurements per layout.
void BM_NestedLayout(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    std::size_t measured = 0;
    panel.SetTextMeasurer([&](std::string_view text, float size, bool bold) {
        ++measured;
        return engine::ui::EstimateTextSize(text, size, bold);
    });
    const int levels = static_cast<int>(state.range(0));
    engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(NestedShape(levels, static_cast<int>(state.range(1)))).root);
    panel.UpdateLayout();
    auto leaf = root.Q<engine::ui::Label>("leaf");
    bool longer = false;
    measured = 0;
    for (auto _ : state) {
        longer = !longer;
        leaf->SetText(longer ? "At the very bottom" : "At the bottom");
        panel.UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
    state.counters["levels"] = levels;
    state.counters["measures"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NestedLayout)->ArgsProduct({{40}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_NestedFromScratch(benchmark::State& state) { StyleAndLayoutFromScratch(state, NestedShape(40, static_cast<int>(state.range(0)))); }
BENCHMARK(BM_NestedFromScratch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_ParseStyleAndLayout(benchmark::State& state) {
    const std::string xml = Layout();
    for (auto _ : state) {
        engine::ui::Panel panel;
        panel.SetSize({1080, 1920});
        engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        panel.UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
}
BENCHMARK(BM_ParseStyleAndLayout)->Unit(benchmark::kMicrosecond);

// The style pass alone over the freshly attached 500-element document: its share of the full
// figure above.
void BM_StyleFromScratch(benchmark::State& state) {
    const std::string xml = Layout();
    std::unique_ptr<engine::ui::Panel> panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        state.ResumeTiming();
        panel->UpdateStyles();
        benchmark::DoNotOptimize(root.Resolved());
    }
}
BENCHMARK(BM_StyleFromScratch)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    panel.AddDocument(engine::ui::DocumentLoader::Parse(Layout()).root);
    panel.Update(1.0f / 60);
    for (auto _ : state) panel.Update(1.0f / 60);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kNanosecond);

void BM_OneClassChangeFrame(benchmark::State& state) {
    engine::ui::Panel panel;
    panel.SetSize({1080, 1920});
    engine::ui::Element& root = panel.AddDocument(engine::ui::DocumentLoader::Parse(Layout()).root);
    panel.Update(1.0f / 60);
    auto row = root.Q("row25");
    for (auto _ : state) {
        row->ToggleClass("selected");
        panel.Update(1.0f / 60);
    }
}
BENCHMARK(BM_OneClassChangeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The usual table, then each shape's cost per element against the 500-element document.
    benchsupport::RunValues perElement(benchsupport::RunValues::IterationCounter("per_element"), benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&perElement);
    const std::string peerName = "BM_StyleAndLayoutFromScratch";
    if (const auto peer = perElement.Value(peerName)) {
        std::printf("\ncost per element against the 500-element document (%.0f ns):\n", *peer * 1e9);
        for (const auto& name : perElement.Names()) {
            const double seconds = *perElement.Value(name);
            if (name != peerName) std::printf("  %-32s %8.0f ns  x%.2f\n", name.c_str(), seconds * 1e9, seconds / *peer);
        }
    }
    benchmark::Shutdown();
    return 0;
}
