// The game manager's start-up (frame rate, back-key object, music, off-screen texture) and the
// back key's one-step-per-press sequences.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/PanelSettings.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Image.h"
#include "game/core/KeyDownController.h"
#include "support/RulesFixture.h"

namespace {

using namespace rules_test;

// Checks what start-up leaves behind and how the back key walks out of the views. Objects the game
// needs at start are handed over in beforeGameStart, which StartGame runs, so they have to be
// prepared before that call. The key tests inject input, step frames and compare the journal,
// where the close and main-view events are noted as they are raised. The open-modal and main-view
// flags in UIEvents are shared state that steers each press.
class StartUpAndBackKeyTest : public RulesFixture {
protected:
    // The frame after the key goes down lets the game see the press. The one after the release
    // makes the next call a fresh press; without the release the key would count as held and raise
    // nothing.
    void Press(engine::KeyCode key = engine::KeyCode::Escape) {
        engine::Input::InjectKeyDown(key);
        Frames(1);
        engine::Input::InjectKeyUp(key);
        Frames(1);
    }
    void CountUI() {
        listen(UIEvents::CloseAllModal, [this] { journal.push_back("close"); });
        listen(UIEvents::SwitchMainView, [this] { journal.push_back("main"); });
    }
    std::vector<std::string> journal;
};

TEST_F(StartUpAndBackKeyTest, StartUpWithoutAnOffscreenTexture) {
    // A rate other than 60, so the check below proves that start-up sets it.
    engine::Application::SetTargetFrameRate(30);
    engine::Ref<engine::widget::RawImage> image;
    auto panel = std::make_shared<engine::ui::PanelSettings>();
    // The locals are captured by reference and filled during StartGame, so they must be declared
    // outside the hook to be checked afterwards.
    beforeGameStart = [&](GameManager& game) {
        image = engine::GameObject::Create("Texture Image")->AddComponent<engine::widget::RawImage>();
        // An arbitrary nonzero texture, so that 0 afterwards shows start-up cleared it.
        image->SetTexture(77);
        game.SetTextureImage(image);
        game.SetPanelSettings(panel);
    };
    engine::Log::Capture log;
    StartGame();
    EXPECT_TRUE(Game().IsInitialized);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(image->Texture(), 0u);  // shows nothing
    EXPECT_EQ(panel->TargetTexture(), 0u);  // left alone
    EXPECT_TRUE(log.Contains("'Lobby'"));  // the lobby track was asked for (this test ships no clips)

    auto controller = Game().KeyDownController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetGameObject().Name(), "InputController");
    EXPECT_EQ(controller->GetTransform().Parent().Get(), &Game().GetGameObject());
    EXPECT_EQ(Game().CurrentGachaType(), GachaType::Coin);
}

TEST_F(StartUpAndBackKeyTest, AnAssignedTextureIsReplacedByAScreenSizedTarget) {
    // Set before StartGame, since the new target takes its size from the screen at start-up.
    engine::Screen::SetSize(720, 1280);
    engine::Ref<engine::widget::RawImage> image;
    engine::Ref<engine::widget::CanvasScaler> scaler;
    engine::TextureId old = 0;
    auto panel = std::make_shared<engine::ui::PanelSettings>();
    beforeGameStart = [&](GameManager& game) {
        auto canvas = engine::GameObject::Create("Canvas");
        image = canvas->AddComponent<engine::widget::RawImage>();
        scaler = canvas->AddComponent<engine::widget::CanvasScaler>();
        // Deliberately not the screen's size. Start-up must not keep this target but make a new
        // one and give it to both the panel and the image.
        old = engine::Engine::Current().GetRenderer().CreateRenderTarget(16, 16);
        game.SetOffscreenTexture(old);
        game.SetTextureImage(image);
        game.SetCanvasScaler(scaler);
        game.SetPanelSettings(panel);
    };
    StartGame();
    const engine::TextureId now = Game().OffscreenTexture();
    EXPECT_NE(now, 0u);
    EXPECT_NE(now, old);
    EXPECT_EQ(panel->TargetTexture(), now);
    EXPECT_EQ(image->Texture(), now);
    const auto size = engine::Engine::Current().GetRenderer().GetTextureSize(now);
    EXPECT_EQ(size.width, 720);
    EXPECT_EQ(size.height, 1280);
    EXPECT_EQ(scaler->ReferenceResolution().x, 720.0f);
    EXPECT_EQ(scaler->ReferenceResolution().y, 1280.0f);
}

// A press does the first thing that applies: close the modal, else go to the main view, else
// nothing. Modal over the album view therefore gives "close", "main" and then nothing.
TEST_F(StartUpAndBackKeyTest, BackKeyTakesOneStepPerPress) {
    struct Case {
        const char* name;
        bool modal, mainView;
        std::vector<std::vector<std::string>> perPress;  // what each of three presses raises
    };
    const Case cases[] = {
        {"modal over the album view", true, false, {{"close"}, {"main"}, {}}},
        {"album view, no modal", false, false, {{"main"}, {}, {}}},
        {"main view, no modal: the game stays", false, true, {{}, {}, {}}},
        {"modal over the main view", true, true, {{"close"}, {}, {}}},
    };
    StartGame();
    CountUI();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are set once per case and not between presses, so the second and third press
        // depend on what the earlier ones left in them.
        UIEvents::IsOpenModal = c.modal;
        UIEvents::IsMainView = c.mainView;
        for (const auto& expected : c.perPress) {
            journal.clear();
            Press();
            EXPECT_EQ(journal, expected);
        }
    }
}

// The button itself raises the flag here, so the test covers the path from the click to the back
// key.
TEST_F(StartUpAndBackKeyTest, TheRateButtonsModalFlagIsClearedByOnePress) {
    StartGame();
    CountUI();
    UIEvents::OnClickProbabilityButton();
    EXPECT_TRUE(UIEvents::IsOpenModal);
    Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(UIEvents::IsOpenModal);
}

TEST_F(StartUpAndBackKeyTest, OnlyTheFrameTheKeyGoesDownCounts) {
    StartGame();
    CountUI();
    // With the album view under the modal, a held key that counted on every frame would add "main"
    // after "close", so a repeat could not go unnoticed.
    UIEvents::IsMainView = false;
    UIEvents::IsOpenModal = true;
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    Frames(10);  // held
    EXPECT_EQ(journal, (std::vector<std::string>{"close"}));
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(1);
    Press(engine::KeyCode::A);  // another key does nothing
    EXPECT_EQ(journal.size(), 1u);
    // The first press had cleared the modal flag, so this one moves on to the main view.
    Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "main"}));
}

// The handlers are called directly, as no key leads to them. Each must wipe the store by itself,
// which is why the setting is written again in between.
TEST_F(StartUpAndBackKeyTest, TheUnboundKeysWipeTheSettingsStore) {
    StartGame();
    engine::Settings::SetInt("CurrentAlbum", 1001);
    Game().KeyDownController()->HomeKeyDown();
    EXPECT_FALSE(engine::Settings::HasKey("CurrentAlbum"));
    engine::Settings::SetInt("CurrentAlbum", 1001);
    Game().KeyDownController()->InsertKeyDown();
    EXPECT_FALSE(engine::Settings::HasKey("CurrentAlbum"));
    // Checked after both calls, so it does not tell which of them signs the player out.
    EXPECT_EQ(AuthManager::Instance().Me(), nullptr);  // signed out
}

}  // namespace
