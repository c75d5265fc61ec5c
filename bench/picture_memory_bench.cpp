// Photos of a player who owns every one, in one run with both ways of loading them: decoded at
// once in full and kept (the old way, EngineOptions::streamPictures off) and decoded on the
// worker thread at the size drawn within the 96 MB budget. The main scene is entered, the
// album opened and its pages turned round twice, at 60 frames a second of wall time. Counters:
// the most decoded picture bytes held at once (peak_MB, from the start), what is held at the
// end (held_MB), the process's resident memory at the end and at most during the scenario
// (rss_MB, rss_peak_MB), and the main thread's worst and mean frame (worst_ms, mean_ms) while
// paging. The manual time of a run is its worst frame. Ratios old / new are printed at the end.
// Exits non-zero when the album did not show or the streamed pictures went past their budget.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/ProcessMemory.h"
#include "engine/base/Log.h"
#include "game/data/GameManager.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
namespace gamerun = testsupport::gamerun;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kPageTurns = 10;         // five albums, twice round
constexpr int kFramesPerPage = 30;     // half a second on each page

// A new player's record that owns every shipped photo.
fs::path WritePlayerOwningEverything(const fs::path& dir) {
    const fs::path source = LUMARO_SOURCE_DIR;
    nlohmann::json player = nlohmann::json::parse(std::ifstream(source / "assets/Data/NewPlayer.json"));
    player["photoList"] = nlohmann::json::array();
    for (const auto& file : fs::directory_iterator(source / "assets/Data/Photo"))
        player["photoList"].push_back(nlohmann::json::parse(std::ifstream(file.path()))["ID"]);
    const fs::path path = dir / "player.json";
    std::ofstream(path) << player.dump(2);
    return path;
}

constexpr double kBudgetMb = 96;

struct Figures {
    double peakMb = 0, heldMb = 0, worstMs = 0, meanMs = 0, rssMb = 0, rssPeakMb = 0;
};

bool& Failed() {
    static bool failed = false;
    return failed;
}

// One frame of game time, paced to 60 a second of wall time; its main-thread time in ms.
double PacedFrame(engine::Engine& eng) {
    const auto start = Clock::now();
    eng.Step(gamerun::kFrame);
    const auto spent = Clock::now() - start;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return std::chrono::duration<double, std::milli>(spent).count();
}

bool RunScenario(bool stream, Figures& out) {
    const fs::path dir = fs::temp_directory_path() / ("lumaro-pictures-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    bool ok = false;
    benchsupport::ResetPeakMemory();
    {
        gamerun::UseShippedContent(LUMARO_SOURCE_DIR, 2024);
        auto eng = gamerun::MakeEngine(engine::RenderMode::Offscreen, kWidth, kHeight, dir,
                                       [&](engine::EngineOptions& o) { o.streamPictures = stream; });
        eng->Settings().SetInt(Parvell::Manager::GameManager::MINIGAME_BUTTON_TUTORIAL_KEY, 1);
        auto backend = gamerun::StartBuiltInBackend(LUMARO_SOURCE_DIR, dir, WritePlayerOwningEverything(dir));
        auto controller = backend->IsReady() && gamerun::ReachStartPanel(*eng, 0.1f)
                              ? gamerun::EnterMainView(*eng, {kWidth / 2.0f, kHeight * 0.73f}, 0.1f)
                              : engine::Ref<Parvell::UI::MainUIController>();
        if (controller) {
            gamerun::Frames(*eng, 60);
            Parvell::UI::Event::UIEvents::OnSwitchAlbumView();
            double worst = 0, total = 0;
            int frames = 0;
            auto frame = [&] {
                const double ms = PacedFrame(*eng);
                worst = std::max(worst, ms);
                total += ms;
                ++frames;
            };
            for (int i = 0; i < kFramesPerPage; ++i) frame();
            auto next = controller->GetAlbumView()->Root()->Q("nextButton");
            ok = static_cast<bool>(next);
            for (int turn = 0; ok && turn < kPageTurns; ++turn) {
                const engine::Vec2 at = gamerun::CentreOf(*next);
                engine::Input::InjectPointerDown(at.x, at.y);
                frame();
                engine::Input::InjectPointerUp(at.x, at.y);
                for (int i = 0; i < kFramesPerPage; ++i) frame();
            }
            const engine::PictureMemory memory = eng->GetRenderer().Pictures();
            const benchsupport::ProcessMemory process = benchsupport::ReadProcessMemory();
            out = {memory.peakBytes / 1048576.0, memory.bytes / 1048576.0, worst, frames ? total / frames : 0,
                   process.rssMb, process.peakMb};
        }
        backend.reset();
        eng.reset();
        gamerun::ForgetShippedContent();
    }
    fs::remove_all(dir);
    return ok;
}

std::map<std::string, Figures>& Results() {
    static std::map<std::string, Figures> results;
    return results;
}

void AlbumPaging(benchmark::State& state, bool stream) {
    engine::Log::Capture quiet;
    for (auto _ : state) {
        Figures f;
        if (!RunScenario(stream, f)) {
            Failed() = true;
            return state.SkipWithError("the album did not show");
        }
        state.SetIterationTime(f.worstMs / 1000);
        state.counters["peak_MB"] = f.peakMb;
        state.counters["held_MB"] = f.heldMb;
        state.counters["worst_ms"] = f.worstMs;
        state.counters["mean_ms"] = f.meanMs;
        state.counters["rss_MB"] = f.rssMb;
        state.counters["rss_peak_MB"] = f.rssPeakMb;
        Results()[stream ? "streamed" : "at_once"] = f;
    }
}

BENCHMARK_CAPTURE(AlbumPaging, at_once, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AlbumPaging, streamed, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    auto& r = Results();
    if (r.count("at_once") && r.count("streamed")) {
        const Figures &a = r["at_once"], &b = r["streamed"];
        auto ratio = [](const char* what, double x, double y) {
            std::printf("  %-28s %9.1f / %9.1f = %6.1f\n", what, x, y, y > 0 ? x / y : 0.0);
        };
        std::printf("\nat once / streamed:\n");
        ratio("peak decoded MB", a.peakMb, b.peakMb);
        ratio("held at the end MB", a.heldMb, b.heldMb);
        ratio("worst main-thread frame ms", a.worstMs, b.worstMs);
        ratio("mean main-thread frame ms", a.meanMs, b.meanMs);
        ratio("process resident MB at most", a.rssPeakMb, b.rssPeakMb);
    }
    if (r.count("streamed")) {
        const bool held = r["streamed"].peakMb <= kBudgetMb;
        std::printf("\nstreamed pictures at most %.1f MB decoded (budget %.0f MB): %s; process at most %.1f MB resident\n",
                    r["streamed"].peakMb, kBudgetMb, held ? "held" : "over", r["streamed"].rssPeakMb);
        if (!held) Failed() = true;
    }
    benchmark::Shutdown();
    return Failed() ? 1 : 0;
}
