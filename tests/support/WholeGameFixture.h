#pragma once
// Whole-game runs, headless: an off-screen engine, the built-in back end on a loopback port, a
// temporary data folder, the shipped content, and the four start-up scenes up to the main view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Element.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/controller/TitleSceneController.h"
#include "game/screens/views/MainView.h"

namespace testsupport {

class WholeGameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static inline const std::filesystem::path kSource = LUMARO_SOURCE_DIR;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("lumaro-e2e-" + test + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(kSource / "assets");
        engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(kSource / "assets"));
        Parvell::UI::Event::UIEvents::ResetForTests();
        Parvell::Core::CoroutineHandler::Reset();
        engine::Random::InitState(2024);
    }
    void TearDown() override {
        // The back end posts to the engine's queue: it stops first.
        backend.reset();
        engine_.reset();
        Parvell::Core::CoroutineHandler::Reset();
        Parvell::UI::Event::UIEvents::ResetForTests();
        engine::Assets::SetLoader(nullptr);
        engine::Resources::ResetRoot();
        std::filesystem::remove_all(dir);
    }

    // An off-screen engine of the size, the built-in back end, and the game's scenes registered.
    void StartGame(int width, int height) {
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = width;
        options.height = height;
        options.dataPath = dir.string();
        options.settingsPath = (dir / "settings.json").string();
        engine_ = std::make_unique<engine::Engine>(options);

        engine::backend::BackendLaunchOptions launch;
        launch.dataFolder = dir.string();
        launch.newPlayerTemplatePath = (kSource / "assets/Data/NewPlayer.json").string();
        backend = engine::backend::StartBackend(launch);
        ASSERT_TRUE(backend->IsReady());
        Parvell::Scenes::RegisterGameScenes();
    }

    // Age notice, then the title, until its start panel shows (sound ready, signed in, loading
    // waiting for permission).
    void ReachStartPanel() {
        engine::SceneManager::LoadScene(engine::SceneManager::SceneNames().front());
        ASSERT_TRUE(FramesUntil(*engine_, [] { return engine::SceneManager::ActiveSceneName() == "TitleScene"; }, 200));
        auto startPanelShown = [] {
            auto title = engine::SceneManager::FindObjectOfType<Parvell::Controller::TitleSceneController>();
            return title && title->Values().enterablePanel && title->Values().enterablePanel->ActiveSelf();
        };
        ASSERT_TRUE(FramesUntil(*engine_, startPanelShown));
    }

    // Taps the start panel at the screen pixel and waits for the loaded main view; sets `controller`.
    void EnterMainView(engine::Vec2 startTap, float dt = kFrame) {
        Tap(*engine_, startTap);
        auto mainReady = [&] {
            if (engine::SceneManager::ActiveSceneName() != "MainScene") return false;
            controller = engine::SceneManager::FindObjectOfType<Parvell::UI::MainUIController>();
            return controller && controller->GetMainView() && controller->GetMainView()->IsLoaded();
        };
        ASSERT_TRUE(FramesUntil(*engine_, mainReady, 6000, dt));
    }

    // Frames until the condition holds; the back end answers on its own threads meanwhile.
    static bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit = 6000,
                            float dt = kFrame) {
        for (int i = 0; i < limit; ++i) {
            eng.Step(dt);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    static void Frames(engine::Engine& eng, int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) eng.Step(dt);
    }
    // A press on one frame, the release on the next, at a screen pixel.
    static void Tap(engine::Engine& eng, engine::Vec2 screen) {
        engine::Input::InjectPointerDown(screen.x, screen.y);
        eng.Step(kFrame);
        engine::Input::InjectPointerUp(screen.x, screen.y);
        eng.Step(kFrame);
    }
    // The screen pixel at the centre of an element of the interface.
    static engine::Vec2 CentreOf(const engine::ui::Element& element) {
        const engine::Rect bound = element.WorldBound();
        const float scale = static_cast<float>(engine::Screen::Width()) / element.GetPanel()->Size().x;
        return {(bound.x + bound.w / 2) * scale, (bound.y + bound.h / 2) * scale};
    }
    static void TapElement(engine::Engine& eng, const engine::ui::Element& element) { Tap(eng, CentreOf(element)); }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::backend::BackendHandle> backend;
    engine::Ref<Parvell::UI::MainUIController> controller;
};

}  // namespace testsupport
