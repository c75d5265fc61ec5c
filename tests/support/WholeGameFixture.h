#pragma once
// Whole-game runs, headless: an off-screen engine, the built-in back end on a loopback port, a
// temporary data folder, the shipped content, and the four start-up scenes up to the main view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/GameRun.h"
#include "support/Listening.h"

namespace testsupport {

class WholeGameFixture : public ::testing::Test {
protected:
    // The handlers a test adds to the hub, held for as long as it runs.
    testsupport::Listening listen;
    static constexpr float kFrame = gamerun::kFrame;
    static inline const std::filesystem::path kSource = LUMARO_SOURCE_DIR;

    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests: "Name/3"
        dir = std::filesystem::temp_directory_path() / ("lumaro-e2e-" + test + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        gamerun::UseShippedContent(kSource, 2024);
    }
    void TearDown() override {
        // The back end posts to the engine's queue: it stops first.
        backend.reset();
        engine_.reset();
        gamerun::ForgetShippedContent();
        std::filesystem::remove_all(dir);
    }

    // An off-screen engine of the size (drawing nothing with RenderMode::Null), the built-in back
    // end (new players start from `playerTemplate`, the shipped one by default), and the game's
    // scenes registered.
    void StartGame(int width, int height, const std::filesystem::path& playerTemplate = kSource / "assets/Data/NewPlayer.json",
                   engine::RenderMode render = engine::RenderMode::Offscreen) {
        engine_ = gamerun::MakeEngine(render, width, height, dir);
        backend = gamerun::StartBuiltInBackend(kSource, dir, playerTemplate);
        ASSERT_TRUE(backend->IsReady());
    }

    // Age notice, then the title, until its start panel shows (sound ready, signed in, loading
    // waiting for permission). The sign-in runs on the back end's threads: a quick frame (no
    // drawing) needs a larger `limit`.
    void ReachStartPanel(int limit = 6000) { ASSERT_TRUE(gamerun::ReachStartPanel(*engine_, kFrame, limit)); }

    // Taps the start panel at the screen pixel and waits for the loaded main view; sets `controller`.
    void EnterMainView(engine::Vec2 startTap, float dt = kFrame, int limit = 6000) {
        controller = gamerun::EnterMainView(*engine_, startTap, dt, limit);
        ASSERT_TRUE(controller);
    }

    static bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit = 6000,
                            float dt = kFrame) {
        return gamerun::FramesUntil(eng, done, limit, dt);
    }
    static void Frames(engine::Engine& eng, int count, float dt = kFrame) { gamerun::Frames(eng, count, dt); }
    static void Tap(engine::Engine& eng, engine::Vec2 screen) { gamerun::Tap(eng, screen); }
    static engine::Vec2 CentreOf(const engine::ui::Element& element) { return gamerun::CentreOf(element); }
    static void TapElement(engine::Engine& eng, const engine::ui::Element& element) { Tap(eng, CentreOf(element)); }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::backend::BackendHandle> backend;
    engine::Ref<Parvell::UI::MainUIController> controller;
};

}  // namespace testsupport
