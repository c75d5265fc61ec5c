// Parsing cost per line of style sheets and layout documents in which every line is broken, for
// a small and a large file side by side: finding an error's line must not grow with the file, so
// the large file should cost about what the small one does per line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/RunValues.h"
#include "engine/base/Log.h"
#include "engine/ui/Document.h"
#include "engine/ui/StyleSheet.h"

namespace {

// `lines` rules of 7 bytes, each with an unknown property.
std::string BadSheet(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "a{q:1}\n";
    return text;
}

// `lines` unknown tags inside a root.
std::string BadDocument(int lines) {
    std::string text = "<UI>\n";
    for (int i = 0; i < lines; ++i) text += "<Foo/>\n";
    return text + "</UI>";
}

void SetPerLine(benchmark::State& state, int lines) {
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(lines),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseBadSheet(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string text = BadSheet(lines);
    for (auto _ : state) {
        engine::Log::Capture quiet;   // every line logs an error; keep them off the console
        auto sheet = engine::ui::StyleSheet::Parse(text, "bench.css");
        benchmark::DoNotOptimize(sheet->Errors().size());
    }
    SetPerLine(state, lines);
}
BENCHMARK(BM_ParseBadSheet)->Arg(800)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ParseBadDocument(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string text = BadDocument(lines);
    for (auto _ : state) {
        engine::Log::Capture quiet;
        auto doc = engine::ui::DocumentLoader::Parse(text, "bench.xml");
        benchmark::DoNotOptimize(doc.errors.size());
    }
    SetPerLine(state, lines);
}
BENCHMARK(BM_ParseBadDocument)->Arg(800)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues perLine(benchsupport::RunValues::IterationCounter("per_line"), benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&perLine);
    std::printf("\ncost per line of the large file against the small one:\n");
    for (const char* name : {"BM_ParseBadSheet", "BM_ParseBadDocument"}) {
        const auto small = perLine.Value(std::string(name) + "/800");
        const auto large = perLine.Value(std::string(name) + "/80000");
        if (small && large)
            std::printf("  %-22s %8.0f ns -> %8.0f ns  x%.2f\n", name, *small * 1e9, *large * 1e9, *large / *small);
    }
    benchmark::Shutdown();
    return 0;
}
