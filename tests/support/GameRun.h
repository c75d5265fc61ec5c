#pragma once
// The whole game started headless as a player starts it: an engine of a chosen renderer and
// size, the built-in back end on a loopback port, a data folder, the shipped content, and the
// four start-up scenes up to the main view. Free of the test framework, so the whole-game
// fixture and the benchmarks share it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Element.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/controller/TitleSceneController.h"
#include "game/screens/views/MainView.h"
#include "server/EmbeddedServer.h"

namespace testsupport::gamerun {

inline constexpr float kFrame = 1.0f / 60;

// The shipped content from the source tree, the interface hubs and routine registry cleared,
// the random source seeded.
inline void UseShippedContent(const std::filesystem::path& sourceDir, int seed) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Resources::SetRoot(sourceDir / "assets");
    engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(sourceDir / "assets"));
    Parvell::UI::Event::UIEvents::ResetForTests();
    Parvell::Core::CoroutineHandler::Reset();
    engine::Random::InitState(seed);
}

// Undoes UseShippedContent once the engine has gone.
inline void ForgetShippedContent() {
    Parvell::Core::CoroutineHandler::Reset();
    Parvell::UI::Event::UIEvents::ResetForTests();
    engine::Assets::SetLoader(nullptr);
    engine::Resources::ResetRoot();
}

// An engine of the renderer and size keeping its files in `dataFolder`, with the game's scenes
// registered; `tune` may change the other options.
inline std::unique_ptr<engine::Engine> MakeEngine(engine::RenderMode render, int width, int height,
                                                  const std::filesystem::path& dataFolder,
                                                  const std::function<void(engine::EngineOptions&)>& tune = {}) {
    engine::EngineOptions options;
    options.render = render;
    options.width = width;
    options.height = height;
    options.dataPath = dataFolder.string();
    options.settingsPath = (dataFolder / "settings.json").string();
    if (tune) tune(options);
    auto eng = std::make_unique<engine::Engine>(options);
    Parvell::Scenes::RegisterGameScenes();
    return eng;
}

// The built-in back end with its database in `dataFolder` and the content records of the
// source tree; new players start from the record `playerTemplate` (default: the shipped one).
inline std::unique_ptr<engine::backend::BackendHandle> StartBuiltInBackend(const std::filesystem::path& sourceDir,
                                                                           const std::filesystem::path& dataFolder,
                                                                           std::filesystem::path playerTemplate = {}) {
    if (playerTemplate.empty()) playerTemplate = sourceDir / "assets/Data/NewPlayer.json";
    engine::backend::BackendLaunchOptions launch;
    launch.dataFolder = dataFolder.string();
    launch.newPlayerTemplatePath = playerTemplate.string();
    launch.contentFolder = (sourceDir / "assets/Data").string();
    launch.startLocalService = server::StartEmbeddedServer;
    return engine::backend::StartBackend(launch);
}

// One frame, then the pictures it asked for are decoded before the next: what a frame shows
// never depends on how fast the decoding thread was.
inline void Step(engine::Engine& eng, float dt = kFrame) {
    eng.Step(dt);
    eng.GetRenderer().FinishPendingPictures();
}

// Frames until the condition holds; the back end answers on its own threads meanwhile.
inline bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit = 6000, float dt = kFrame) {
    for (int i = 0; i < limit; ++i) {
        Step(eng, dt);
        if (done()) return true;
        std::this_thread::yield();
    }
    return false;
}

// Frames until the condition holds, for waits on the back end's own threads: a loaded machine
// may starve those for a while, so this gives up only after `limit` frames and 60 s of wall time.
inline bool FramesUntilAnswered(engine::Engine& eng, const std::function<bool()>& done, int limit = 6000,
                                float dt = kFrame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0;; ++i) {
        Step(eng, dt);
        if (done()) return true;
        const bool framesSpent = i >= limit;
        if (framesSpent && std::chrono::steady_clock::now() >= deadline) return false;
        if (framesSpent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else std::this_thread::yield();
    }
}

inline void Frames(engine::Engine& eng, int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) Step(eng, dt);
}

// A press on one frame, the release on the next, at a screen pixel.
inline void Tap(engine::Engine& eng, engine::Vec2 screen) {
    engine::Input::InjectPointerDown(screen.x, screen.y);
    Step(eng);
    engine::Input::InjectPointerUp(screen.x, screen.y);
    Step(eng);
}

// The screen pixel at the centre of an element of the interface.
inline engine::Vec2 CentreOf(const engine::ui::Element& element) {
    const engine::Rect bound = element.WorldBound();
    const float scale = static_cast<float>(engine::Screen::Width()) / element.GetPanel()->Size().x;
    return {(bound.x + bound.w / 2) * scale, (bound.y + bound.h / 2) * scale};
}

// Age notice, then the title, until its start panel shows (sound ready, signed in, loading
// waiting for permission). False when it never does within `limit` frames.
inline bool ReachStartPanel(engine::Engine& eng, float dt = kFrame, int limit = 6000) {
    engine::SceneManager::LoadScene(engine::SceneManager::SceneNames().front());
    if (!FramesUntil(eng, [] { return engine::SceneManager::ActiveSceneName() == "TitleScene"; }, 200, dt)) return false;
    return FramesUntilAnswered(
        eng,
        [] {
            auto title = engine::SceneManager::FindObjectOfType<Parvell::Controller::TitleSceneController>();
            return title && title->Values().enterablePanel && title->Values().enterablePanel->ActiveSelf();
        },
        limit, dt);
}

// Taps the start panel at the screen pixel and waits for the loaded main view; none when it
// never loads within `limit` frames.
inline engine::Ref<Parvell::UI::MainUIController> EnterMainView(engine::Engine& eng, engine::Vec2 startTap,
                                                                float dt = kFrame, int limit = 6000) {
    Tap(eng, startTap);
    engine::Ref<Parvell::UI::MainUIController> controller;
    const bool ready = FramesUntilAnswered(
        eng,
        [&] {
            if (engine::SceneManager::ActiveSceneName() != "MainScene") return false;
            controller = engine::SceneManager::FindObjectOfType<Parvell::UI::MainUIController>();
            return controller && controller->GetMainView() && controller->GetMainView()->IsLoaded();
        },
        limit, dt);
    return ready ? controller : engine::Ref<Parvell::UI::MainUIController>();
}

}  // namespace testsupport::gamerun
