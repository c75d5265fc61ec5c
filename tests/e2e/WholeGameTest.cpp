// The whole game, headless: the four scenes against the embedded back end on a loopback port
// and a temporary data folder, the start panel pressed, the main view reached and one draw
// made through the interface. Writes a screenshot of the off-screen renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/controller/TitleSceneController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/views/MainView.h"

namespace {

namespace fs = std::filesystem;
using Parvell::UI::MainUIController;
using Parvell::UI::UIView;

const fs::path kSource = LUMARO_SOURCE_DIR;

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("lumaro-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Resources::SetRoot(kSource / "assets");
        engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(kSource / "assets"));
        Parvell::UI::Event::UIEvents::ResetForTests();
        Parvell::Core::CoroutineHandler::Reset();
        engine::Random::InitState(2024);
    }
    void TearDown() override {
        Parvell::Core::CoroutineHandler::Reset();
        Parvell::UI::Event::UIEvents::ResetForTests();
        engine::Assets::SetLoader(nullptr);
        engine::Resources::ResetRoot();
        fs::remove_all(dir);
    }

    // Frames until the condition holds; the back end answers on its own threads meanwhile.
    bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            eng.Step(1.0f / 60);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    void Tap(engine::Engine& eng, engine::Vec2 screen) {
        engine::Input::InjectPointerDown(screen.x, screen.y);
        eng.Step(1.0f / 60);
        engine::Input::InjectPointerUp(screen.x, screen.y);
        eng.Step(1.0f / 60);
    }

    fs::path dir;
};

TEST_F(WholeGameTest, StartsThroughTheFourScenesAndDrawsOnce) {
    engine::EngineOptions options;
    options.render = engine::RenderMode::Offscreen;
    options.width = 540;
    options.height = 960;
    options.dataPath = dir.string();
    options.settingsPath = (dir / "settings.json").string();
    engine::Engine eng(options);

    engine::backend::BackendLaunchOptions launch;
    launch.dataFolder = dir.string();
    launch.newPlayerTemplatePath = (kSource / "assets/Data/NewPlayer.json").string();
    auto backend = engine::backend::StartBackend(launch);
    ASSERT_TRUE(backend->IsReady());
    ASSERT_NE(backend->BaseUrl().find("127.0.0.1"), std::string::npos);

    Parvell::Scenes::RegisterGameScenes();
    const auto scenes = engine::SceneManager::SceneNames();
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[1], "TitleScene");
    EXPECT_EQ(scenes[2], "LoadingScene");
    EXPECT_EQ(scenes[3], "MainScene");
    engine::SceneManager::LoadScene(scenes.front());

    // Age notice, then the title after two seconds.
    ASSERT_TRUE(FramesUntil(eng, [] { return engine::SceneManager::ActiveSceneName() == "TitleScene"; }, 200));

    // The start panel appears once the loading scene waits, sound is ready and sign-in is done.
    auto startPanelShown = [] {
        auto title = engine::SceneManager::FindObjectOfType<Parvell::Controller::TitleSceneController>();
        return title && title->Values().enterablePanel && title->Values().enterablePanel->ActiveSelf();
    };
    ASSERT_TRUE(FramesUntil(eng, startPanelShown));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TitleScene");
    Tap(eng, {270, 700});

    // Loading, then the main scene with its interface loaded.
    Parvell::UI::MainView* mainView = nullptr;
    auto mainReady = [&] {
        if (engine::SceneManager::ActiveSceneName() != "MainScene") return false;
        auto controller = engine::SceneManager::FindObjectOfType<MainUIController>();
        mainView = controller ? controller->GetMainView() : nullptr;
        return mainView && mainView->IsLoaded();
    };
    ASSERT_TRUE(FramesUntil(eng, mainReady));
    Parvell::UI::MainView* view = mainView;
    auto controller = engine::SceneManager::FindObjectOfType<MainUIController>();
    eng.Step(1.0f / 60);
    EXPECT_TRUE(UIView::IsElementActive(view->Root()));
    EXPECT_EQ(view->GetHeader()->CoinLabel()->Text(), "5k");

    // One draw of ten coins photos through the button.
    auto button = view->MaxGachaButton()->Element();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->EnabledSelf());
    const engine::Rect bound = button->WorldBound();
    // Panel units to screen pixels.
    const float scale = static_cast<float>(engine::Screen::Width()) / view->Root()->GetPanel()->Size().x;
    Tap(eng, {(bound.x + bound.w / 2) * scale, (bound.y + bound.h / 2) * scale});
    auto* modal = controller->GetGachaResultModal();
    ASSERT_TRUE(FramesUntil(eng, [&] { return UIView::IsElementActive(modal->Root()); }, 10));
    EXPECT_EQ(Parvell::Manager::CurrencyManager::Instance().GetGoods(101), 4000);
    EXPECT_EQ(view->GetHeader()->CoinLabel()->Text(), "4k");
    int visible = 0;
    for (const auto& card : modal->Cards()) visible += card->Photo() != nullptr;
    EXPECT_EQ(visible, 10);
    EXPECT_TRUE(Parvell::UI::Event::UIEvents::IsOpenModal);

    // Every card has turned over a second later.
    for (int i = 0; i < 70; ++i) eng.Step(1.0f / 60);
    for (const auto& card : modal->Cards()) EXPECT_TRUE(card->Element()->HasClass("gachaCardButton-enable"));

    const fs::path shot = fs::path(LUMARO_SOURCE_DIR) / "build" / "e2e-gacha.png";
    fs::create_directories(shot.parent_path());
    eng.Run(1, shot.string());
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
