// Drawing cost of the game's own screens: the main scene as the game builds it (its scene
// builders, the built-in back end, the shipped content, reached through the four start-up
// scenes) and the age notice, each with SDL's off-screen software renderer and with the null
// renderer, in one run. Per-frame CPU of a frame where one label changed (the screen must be
// drawn again), of a frame where nothing changed (nothing needs drawing), and of an age-notice
// frame; the ratios between them are printed at the end. The "drawn" counter is the share of
// measured frames that reached the screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/RunValues.h"
#include "engine/core/Log.h"
#include "engine/widget/Text.h"
#include "game/data/GameManager.h"
#include "game/screens/components/Header.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
namespace gamerun = testsupport::gamerun;
using engine::RenderMode;

constexpr int kWidth = 1080, kHeight = 1920;

enum class Screen { Main, AgeNotice };

// One running game at a time (the engine and the managers are one per process): a benchmark
// that needs another screen or renderer tears the last one down first.
class Session {
public:
    static Session& Use(Screen screen, RenderMode render) {
        auto& current = Current();
        if (!current || current->screen_ != screen || current->render_ != render) {
            current.reset();
            current = std::make_unique<Session>(screen, render);
        }
        return *current;
    }
    // Ends the last game while the process's other statics still live.
    static void Close() { Current().reset(); }

    Session(Screen screen, RenderMode render) : screen_(screen), render_(render) {
        dir_ = fs::temp_directory_path() / ("lumaro-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        gamerun::UseShippedContent(LUMARO_SOURCE_DIR, 2024);
        engine_ = gamerun::MakeEngine(render, kWidth, kHeight, dir_);
        if (screen == Screen::AgeNotice) {
            engine::SceneManager::LoadScene(engine::SceneManager::SceneNames().front());
            // Frames of no time keep the notice up for as long as the benchmark runs.
            gamerun::Frames(*engine_, 3, 0);
            for (auto& text : engine::SceneManager::FindObjectsOfType<engine::widget::Text>())
                if (text->GetGameObject().Name() == "AgeText") ageText_ = text;
            ok_ = static_cast<bool>(ageText_);
            return;
        }
        // A player past the mini-game button's pointer, whose bouncing would keep the screen moving:
        // with it gone nothing on the main screen animates between the background's changes.
        engine_->Settings().SetInt(Parvell::Manager::GameManager::MINIGAME_BUTTON_TUTORIAL_KEY, 1);
        backend_ = gamerun::StartBuiltInBackend(LUMARO_SOURCE_DIR, dir_);
        // Long frames through the start-up scenes; only the main scene's frames are measured.
        ok_ = backend_->IsReady() && gamerun::ReachStartPanel(*engine_, 0.1f);
        if (ok_) controller_ = gamerun::EnterMainView(*engine_, {kWidth / 2.0f, kHeight * 0.73f}, 0.1f);
        ok_ = ok_ && controller_;
        if (ok_) gamerun::Frames(*engine_, 120);   // transitions and the first pictures settle
    }
    ~Session() {
        backend_.reset();
        engine_.reset();
        gamerun::ForgetShippedContent();
        fs::remove_all(dir_);
    }

    bool Ok() const { return ok_; }
    engine::Engine& Engine() { return *engine_; }
    // The header's coin balance label of the main view.
    engine::ui::Label& CoinLabel() { return *controller_->GetMainView()->GetHeader()->CoinLabel(); }
    engine::widget::Text& AgeText() { return *ageText_; }

private:
    static std::unique_ptr<Session>& Current() {
        static std::unique_ptr<Session> current;
        return current;
    }

    Screen screen_;
    RenderMode render_;
    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::backend::BackendHandle> backend_;
    engine::Ref<Parvell::UI::MainUIController> controller_;
    engine::Ref<engine::widget::Text> ageText_;
    bool ok_ = false;
};

// Frames of `dt` on the screen, each after `change(odd)` when there is one (it alternates
// between two looks and puts the first back at the end); the "drawn" counter is the share of
// them that reached the screen.
void MeasureFrames(benchmark::State& state, Screen screen, RenderMode render, float dt,
                   const std::function<void(Session&, bool odd)>& change) {
    engine::Log::Capture quiet;
    Session& s = Session::Use(screen, render);
    if (!s.Ok()) return state.SkipWithError("the screen did not show");
    s.Engine().Step(dt);
    const int drawn = s.Engine().FramesDrawn();
    bool odd = false;
    for (auto _ : state) {
        if (change) change(s, odd = !odd);
        s.Engine().Step(dt);
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(s.Engine().FramesDrawn() - drawn),
                                                 benchmark::Counter::kAvgIterations);
    if (change) change(s, false);
}

// The coin balance's label shows one more digit on every other frame.
void MainSceneChangingFrame(benchmark::State& state, RenderMode render) {
    std::string shown;
    MeasureFrames(state, Screen::Main, render, gamerun::kFrame, [&](Session& s, bool odd) {
        if (shown.empty()) shown = s.CoinLabel().Text();
        s.CoinLabel().SetText(odd ? shown + "0" : shown);
    });
}

void MainSceneUnchangedFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, Screen::Main, render, gamerun::kFrame, {});
}

// The notice's text fades by a hair on every other frame. Frames of no time keep the notice up.
void AgeNoticeChangingFrame(benchmark::State& state, RenderMode render) {
    std::optional<engine::Color> colour;
    MeasureFrames(state, Screen::AgeNotice, render, 0, [&](Session& s, bool odd) {
        if (!colour) colour = s.AgeText().GetColor();
        s.AgeText().SetAlpha(odd ? colour->a * 0.99f : colour->a);
    });
}

void AgeNoticeUnchangedFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, Screen::AgeNotice, render, 0, {});
}

BENCHMARK_CAPTURE(MainSceneChangingFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainSceneUnchangedFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AgeNoticeChangingFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AgeNoticeUnchangedFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainSceneChangingFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MainSceneUnchangedFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AgeNoticeChangingFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AgeNoticeUnchangedFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues cpu(benchsupport::RunValues::CpuMicroseconds);
    benchmark::RunSpecifiedBenchmarks(&cpu);
    std::printf("\nratios of CPU time per frame:\n");
    cpu.PrintRatio("MainSceneChangingFrame/software", "MainSceneUnchangedFrame/software", "us");
    cpu.PrintRatio("MainSceneChangingFrame/null", "MainSceneUnchangedFrame/null", "us");
    cpu.PrintRatio("MainSceneChangingFrame/software", "MainSceneChangingFrame/null", "us");
    cpu.PrintRatio("AgeNoticeChangingFrame/software", "AgeNoticeUnchangedFrame/software", "us");
    cpu.PrintRatio("AgeNoticeChangingFrame/software", "AgeNoticeChangingFrame/null", "us");
    Session::Close();
    benchmark::Shutdown();
    return 0;
}
