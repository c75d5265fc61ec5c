// Drawing cost of the game's own screens, reached as a player reaches them (the scene builders,
// the built-in back end, the shipped content, the four start-up scenes, taps on the screen),
// each with SDL's off-screen software renderer and beside it the null renderer recording the
// same draws, in one run:
// - the main scene: a frame where one label changed (the screen must be drawn again) and a
//   frame where nothing changed (nothing needs drawing), for a player past the mini-game
//   button's pointer; and the main screen as a fresh player sees it, the pointer bouncing;
// - the age notice: a frame where its text faded by a hair, and an unchanged one;
// - the ten-photo draw's result turning its cards over (the draw button tapped, the save
//   answered, then the reveal's frames measured; closed and drawn again outside the timing);
// - the mini-game in play: a player taps the half with the front card's carrot whenever the
//   queue has settled (at once in a fever), run after run;
// - the mini-game's memory: 3,000 frames of play, the process's resident memory after 600 and
//   after 3,000.
// Counters: "drawn", the share of measured frames that reached the screen (or, with the null
// renderer, that recorded a changed frame); p50_ms, p90_ms and p99_ms of the main thread's CPU
// time per frame; rss_MB and peak_MB, the process's resident memory at the end and at most since the
// scenario began. Ratios of CPU time per frame and the memory goals are printed at the end.
// Exits non-zero when a screen did not show or a moving scenario drew nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/FrameTimes.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/RunValues.h"
#include "engine/core/Input.h"
#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/widget/Text.h"
#include "framework/ui/UIView.h"
#include "game/data/GameManager.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/components/Header.h"
#include "game/screens/components/MinigamePhotoButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/modal/MiniGameSelectModal.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/MiniGameView.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
namespace gamerun = testsupport::gamerun;
using engine::RenderMode;
using Parvell::UI::UIView;

constexpr int kWidth = 1080, kHeight = 1920;
// Frames from the draw's result showing until its last card has turned over.
constexpr int kRevealFrames = 70;
constexpr int kMemoryFrames = 3000, kMemoryEarlyFrame = 600;
constexpr double kRssGoalMb = 200, kMiniGameGrowthGoalMb = 16;

bool& Failed() {
    static bool failed = false;
    return failed;
}

void Fail(benchmark::State& state, const char* why) {
    Failed() = true;
    state.SkipWithError(why);
}

enum class Screen { Main, FreshMain, AgeNotice, DrawResult, MiniGame };

// A new player's record with coins for as many draws as a benchmark makes.
fs::path WriteRichPlayer(const fs::path& dir) {
    nlohmann::json player = nlohmann::json::parse(std::ifstream(fs::path(LUMARO_SOURCE_DIR) / "assets/Data/NewPlayer.json"));
    player["currency"]["101"] = 1000000000;
    const fs::path path = dir / "player.json";
    std::ofstream(path) << player.dump(2);
    return path;
}

// One running game at a time (the engine and the managers are one per process): a benchmark
// that needs another screen or renderer tears the last one down first.
class Session {
public:
    static Session& Use(Screen screen, RenderMode render, bool fresh = false) {
        auto& current = Current();
        if (fresh || !current || current->screen_ != screen || current->render_ != render) {
            current.reset();
            benchsupport::ResetPeakMemory();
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
        // A player past the mini-game button's pointer, whose bouncing would keep the screen
        // moving: with it gone nothing on the main screen animates between the background's
        // changes. Every other screen is a fresh player's.
        if (screen == Screen::Main)
            engine_->Settings().SetInt(Parvell::Manager::GameManager::MINIGAME_BUTTON_TUTORIAL_KEY, 1);
        const bool rich = screen == Screen::DrawResult || screen == Screen::MiniGame;
        backend_ = rich ? gamerun::StartBuiltInBackend(LUMARO_SOURCE_DIR, dir_, WriteRichPlayer(dir_))
                        : gamerun::StartBuiltInBackend(LUMARO_SOURCE_DIR, dir_);
        // Long frames through the start-up scenes; only the main scene's frames are measured.
        ok_ = backend_->IsReady() && gamerun::ReachStartPanel(*engine_, 0.1f);
        if (ok_) controller_ = gamerun::EnterMainView(*engine_, {kWidth / 2.0f, kHeight * 0.73f}, 0.1f);
        ok_ = ok_ && controller_;
        if (ok_) gamerun::Frames(*engine_, 120);   // transitions and the first pictures settle
        if (ok_ && screen == Screen::MiniGame) {
            // An album is playable once two of its photos are owned: ten photos drawn first.
            ok_ = OpenDrawResult() && CloseDrawResult() && StartMiniGameRun();
        }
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

    // --- the draw's result ---------------------------------------------------------------
    // Taps the ten-photo draw button and waits for the result (the save answered); false
    // when it never shows.
    bool OpenDrawResult() {
        auto* result = controller_->GetGachaResultModal();
        auto button = controller_->GetMainView()->MaxGachaButton()->Element();
        if (!result || !button) return false;
        gamerun::Tap(*engine_, gamerun::CentreOf(*button));
        revealFrames_ = 0;
        return gamerun::FramesUntilAnswered(*engine_, [&] { return UIView::IsElementActive(result->Root()); }, 600);
    }
    bool CloseDrawResult() {
        auto* result = controller_->GetGachaResultModal();
        auto close = result->Root()->Q<engine::ui::Button>("closeButton");
        if (!close) return false;
        gamerun::Tap(*engine_, gamerun::CentreOf(*close));
        return gamerun::FramesUntil(*engine_, [&] { return !UIView::IsElementActive(result->Root()); }, 30);
    }
    // Frames of the reveal stepped so far; once every card has turned the draw is made again.
    int& RevealFrames() { return revealFrames_; }

    // --- the mini-game ---------------------------------------------------------------------
    // From the main view: the mini-game button, the first playable album, start, the rules
    // panel closed when it shows.
    bool StartMiniGameRun() {
        auto* mainView = controller_->GetMainView();
        auto* select = dynamic_cast<Parvell::UI::MiniGameSelectModal*>(
            controller_->GetModal(Parvell::UI::UIModalType::MiniGameSelect));
        auto* view = controller_->GetMiniGameView();
        auto button = mainView->Root()->Q<engine::ui::Button>("miniGameButton");
        if (!select || !view || !button) return false;
        gamerun::Tap(*engine_, gamerun::CentreOf(*button));
        if (!gamerun::FramesUntil(*engine_, [&] { return UIView::IsElementActive(select->Root()); }, 30)) return false;
        const Parvell::UI::MinigamePhotoButton* card = nullptr;
        for (const auto& c : select->MiniGameButtons())
            if (c->Photo() && !c->IsDisabled()) {
                card = c.get();
                break;
            }
        auto start = select->Root()->Q<engine::ui::Button>("gameStartButton");
        if (!card || !start) return false;
        gamerun::Tap(*engine_, gamerun::CentreOf(*card->Button()));
        gamerun::Tap(*engine_, gamerun::CentreOf(*start));
        if (!gamerun::FramesUntil(*engine_, [&] { return UIView::IsElementActive(view->Root()); }, 30)) return false;
        if (auto rules = view->Root()->Q("minigameTutorialModal"); rules && UIView::IsElementActive(rules.Get())) {
            auto close = rules->Q<engine::ui::Button>("closeButton");
            if (!close) return false;
            gamerun::Tap(*engine_, gamerun::CentreOf(*close));
        }
        gamerun::Frames(*engine_, 30);
        panel_ = HorseRushManager::Instance().GetHorseRushPanel();
        pressed_ = false;
        return panel_ && !panel_->IsGameOver();
    }
    // The result modal confirmed, then a new run.
    bool RestartMiniGame() {
        if (pressed_) engine::Input::InjectPointerUp(at_.x, at_.y);
        pressed_ = false;
        auto* result = controller_->GetModal(Parvell::UI::UIModalType::MiniGameResult);
        if (!result || !gamerun::FramesUntil(*engine_, [&] { return UIView::IsElementActive(result->Root()); }, 300))
            return false;
        auto confirm = result->Root()->Q<engine::ui::Button>("closeButton");
        if (!confirm) return false;
        gamerun::Tap(*engine_, gamerun::CentreOf(*confirm));
        if (!gamerun::FramesUntil(*engine_, [&] { return !UIView::IsElementActive(result->Root()); }, 30)) return false;
        return StartMiniGameRun();
    }
    bool MiniGameOver() const { return !panel_ || panel_->IsGameOver(); }
    // The player's hand before a frame: lifts a finger that was down, or puts one on the half
    // with the front card's carrot once the queue has settled (at once in a fever).
    void PlayerHand() {
        if (pressed_) {
            engine::Input::InjectPointerUp(at_.x, at_.y);
            pressed_ = false;
            return;
        }
        if (!panel_ || (panel_->IsAnimationPlaying() && !panel_->IsFever())) return;
        const BubbleCard& front = *panel_->FrontCard();
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        at_ = front.IsFever() || front.IsLeftCarrot() ? engine::Vec2{w * 0.25f, h * 0.6f} : engine::Vec2{w * 0.75f, h * 0.6f};
        engine::Input::InjectPointerDown(at_.x, at_.y);
        pressed_ = true;
    }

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
    engine::Ref<HorseRushPanel> panel_;
    int revealFrames_ = 0;
    bool pressed_ = false;
    engine::Vec2 at_;
    bool ok_ = false;
};

struct Memory {
    double rssMb = 0, peakMb = 0;
};
std::map<std::string, Memory>& MemoryByRun() {
    static std::map<std::string, Memory> memory;
    return memory;
}
// Measured frames that reached the screen, over every run of a moving scenario (a short run
// may fall between two changes; the scenario as a whole must draw).
std::map<std::string, long>& DrawnByMovingScenario() {
    static std::map<std::string, long> drawn;
    return drawn;
}

// Frames of `dt` on the screen, each after `before(session, state)` when there is one (which
// may change the screen, or pause the timing to set up the next measured frame). The counters
// are described at the top of the file.
void MeasureFrames(benchmark::State& state, const char* scenario, Screen screen, RenderMode render, float dt,
                   bool moving, const std::function<bool(Session&, benchmark::State&)>& before) {
    engine::Log::Capture quiet;
    const std::string name = std::string(scenario) + (render == RenderMode::Null ? "/null" : "/software");
    if (moving) DrawnByMovingScenario().try_emplace(name, 0);
    Session& s = Session::Use(screen, render);
    if (!s.Ok()) return Fail(state, "the screen did not show");
    s.Engine().Step(dt);
    long drawn = 0;
    benchsupport::FrameTimes times;
    for (auto _ : state) {
        if (before && !before(s, state)) return Fail(state, "the scenario could not go on");
        const int drawnBefore = s.Engine().FramesDrawn();
        times.Start();
        s.Engine().Step(dt);
        times.Stop();
        drawn += s.Engine().FramesDrawn() - drawnBefore;
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["p50_ms"] = times.Percentile(0.5);
    state.counters["p90_ms"] = times.Percentile(0.9);
    state.counters["p99_ms"] = times.Percentile(0.99);
    const benchsupport::ProcessMemory memory = benchsupport::ReadProcessMemory();
    state.counters["rss_MB"] = memory.rssMb;
    state.counters["peak_MB"] = memory.peakMb;
    MemoryByRun()[name] = {memory.rssMb, memory.peakMb};
    if (moving) DrawnByMovingScenario()[name] += drawn;
}

// The coin balance's label shows one more digit on every other frame.
void MainSceneChangingFrame(benchmark::State& state, RenderMode render) {
    std::string shown;
    bool odd = false;
    Session* session = nullptr;
    MeasureFrames(state, "MainSceneChangingFrame", Screen::Main, render, gamerun::kFrame, true, [&](Session& s, benchmark::State&) {
        session = &s;
        if (shown.empty()) shown = s.CoinLabel().Text();
        odd = !odd;
        s.CoinLabel().SetText(odd ? shown + "0" : shown);
        return true;
    });
    if (session && !shown.empty()) session->CoinLabel().SetText(shown);
}

void MainSceneUnchangedFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, "MainSceneUnchangedFrame", Screen::Main, render, gamerun::kFrame, false, {});
}

// The main screen of a player who has not played the mini-game yet: its button's pointer bounces.
void MainSceneFreshPlayerFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, "MainSceneFreshPlayerFrame", Screen::FreshMain, render, gamerun::kFrame, true, {});
}

// The notice's text fades by a hair on every other frame. Frames of no time keep the notice up.
void AgeNoticeChangingFrame(benchmark::State& state, RenderMode render) {
    std::optional<engine::Color> colour;
    bool odd = false;
    MeasureFrames(state, "AgeNoticeChangingFrame", Screen::AgeNotice, render, 0, true, [&](Session& s, benchmark::State&) {
        if (!colour) colour = s.AgeText().GetColor();
        odd = !odd;
        s.AgeText().SetAlpha(odd ? colour->a * 0.99f : colour->a);
        return true;
    });
}

void AgeNoticeUnchangedFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, "AgeNoticeUnchangedFrame", Screen::AgeNotice, render, 0, false, {});
}

// The frames of the ten-photo draw's result turning its cards over; between reveals, outside
// the timing, the result is closed and the draw made again.
void DrawResultTurningFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, "DrawResultTurningFrame", Screen::DrawResult, render, gamerun::kFrame, true, [](Session& s, benchmark::State& st) {
        if (s.RevealFrames() == 0 || s.RevealFrames() >= kRevealFrames) {
            st.PauseTiming();
            const bool ok = (s.RevealFrames() == 0 || s.CloseDrawResult()) && s.OpenDrawResult();
            st.ResumeTiming();
            if (!ok) return false;
        }
        ++s.RevealFrames();
        return true;
    });
}

// A frame of the mini-game with the player's hand; a run that ended is followed, outside the
// timing, by the result modal's confirmation and a new run.
bool MiniGameHand(Session& s, benchmark::State& state) {
    if (s.MiniGameOver()) {
        state.PauseTiming();
        const bool ok = s.RestartMiniGame();
        state.ResumeTiming();
        if (!ok) return false;
    }
    s.PlayerHand();
    return true;
}

void MiniGamePlayFrame(benchmark::State& state, RenderMode render) {
    MeasureFrames(state, "MiniGamePlayFrame", Screen::MiniGame, render, gamerun::kFrame, true, MiniGameHand);
}

struct MiniGameMemoryFigures {
    double early = 0, late = 0;
};
std::optional<MiniGameMemoryFigures>& MiniGameMemoryResult() {
    static std::optional<MiniGameMemoryFigures> result;
    return result;
}

// 3,000 frames of a new mini-game session; resident memory after 600 and after 3,000.
void MiniGameMemory(benchmark::State& state) {
    engine::Log::Capture quiet;
    for (auto _ : state) {
        Session& s = Session::Use(Screen::MiniGame, RenderMode::Offscreen, true);
        if (!s.Ok()) return Fail(state, "the mini-game did not show");
        double early = 0;
        const int drawn = s.Engine().FramesDrawn();
        for (int frame = 1; frame <= kMemoryFrames; ++frame) {
            if (!MiniGameHand(s, state)) return Fail(state, "the mini-game could not go on");
            s.Engine().Step(gamerun::kFrame);
            if (frame == kMemoryEarlyFrame) early = benchsupport::ReadProcessMemory().rssMb;
        }
        if (s.Engine().FramesDrawn() == drawn) return Fail(state, "no frame was drawn");
        const benchsupport::ProcessMemory late = benchsupport::ReadProcessMemory();
        state.counters["rss600_MB"] = early;
        state.counters["rss3000_MB"] = late.rssMb;
        state.counters["growth_MB"] = late.rssMb - early;
        state.counters["peak_MB"] = late.peakMb;
        MiniGameMemoryResult() = MiniGameMemoryFigures{early, late.rssMb};
        MemoryByRun()["MiniGameMemory"] = {late.rssMb, late.peakMb};
    }
    Session::Close();
}

BENCHMARK_CAPTURE(MainSceneChangingFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainSceneUnchangedFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainSceneFreshPlayerFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AgeNoticeChangingFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AgeNoticeUnchangedFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawResultTurningFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MiniGamePlayFrame, software, RenderMode::Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainSceneChangingFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MainSceneUnchangedFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MainSceneFreshPlayerFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AgeNoticeChangingFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AgeNoticeUnchangedFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawResultTurningFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MiniGamePlayFrame, null, RenderMode::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(MiniGameMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchsupport::RunValues cpu(benchsupport::RunValues::CpuMicroseconds);
    benchmark::RunSpecifiedBenchmarks(&cpu);
    Session::Close();
    std::printf("\nratios of CPU time per frame:\n");
    cpu.PrintRatio("MainSceneChangingFrame/software", "MainSceneUnchangedFrame/software", "us");
    cpu.PrintRatio("MainSceneChangingFrame/null", "MainSceneUnchangedFrame/null", "us");
    for (const char* scenario : {"MainSceneChangingFrame", "MainSceneFreshPlayerFrame", "AgeNoticeChangingFrame",
                                 "DrawResultTurningFrame", "MiniGamePlayFrame"})
        cpu.PrintRatio(std::string(scenario) + "/software", std::string(scenario) + "/null", "us");
    cpu.PrintRatio("AgeNoticeChangingFrame/software", "AgeNoticeUnchangedFrame/software", "us");

    std::printf("\nprocess resident memory at the end of each scenario (goal at most %.0f MB):\n", kRssGoalMb);
    bool memoryHeld = true;
    for (const auto& [name, m] : MemoryByRun()) {
        const bool held = m.peakMb <= kRssGoalMb;
        memoryHeld &= held;
        std::printf("  %-44s rss %7.1f MB  peak %7.1f MB  %s\n", name.c_str(), m.rssMb, m.peakMb, held ? "" : "over");
    }
    if (const auto& mg = MiniGameMemoryResult()) {
        const double growth = mg->late - mg->early;
        std::printf("  mini-game after %d / %d frames: %.1f / %.1f MB, growth %.1f MB (goal at most %.0f): %s\n",
                    kMemoryEarlyFrame, kMemoryFrames, mg->early, mg->late, growth, kMiniGameGrowthGoalMb,
                    growth <= kMiniGameGrowthGoalMb ? "held" : "over");
    }
    std::printf("  memory goals: %s\n", memoryHeld ? "held" : "over");
    for (const auto& [name, drawn] : DrawnByMovingScenario()) {
        if (drawn > 0) continue;
        std::printf("%s drew nothing\n", name.c_str());
        Failed() = true;
    }
    benchmark::Shutdown();
    return Failed() ? 1 : 0;
}
