// Style and layout cost of a 500-element UI document, from scratch and for a still frame.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/ui/Document.h"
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

void BM_StyleAndLayoutFromScratch(benchmark::State& state) {
    const std::string xml = Layout();
    std::unique_ptr<engine::ui::Panel> panel;
    for (auto _ : state) {
        state.PauseTiming();
        panel.reset();   // tearing down the last tree is not part of the figure
        panel = std::make_unique<engine::ui::Panel>();
        panel->SetSize({1080, 1920});
        engine::ui::Element& root = panel->AddDocument(engine::ui::DocumentLoader::Parse(xml).root);
        state.ResumeTiming();
        panel->UpdateLayout();
        benchmark::DoNotOptimize(root.Layout());
    }
}
BENCHMARK(BM_StyleAndLayoutFromScratch)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
