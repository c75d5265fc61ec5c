// Start-up against a back end that cannot sign the player in, headless, with the real client:
// credentials the server no longer knows (it answers unauthenticated) and a server that does
// not answer. The title says so; for the revoked account its button starts a new game, which
// reaches the main view with a new player's record.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/backend/Credentials.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Layout.h"
#include "engine/widget/RectTransform.h"
#include "game/core/Local.h"
#include "game/data/CurrencyManager.h"
#include "game/online/AuthManager.h"
#include "support/WholeGameFixture.h"
#include "support/LogCheck.h"

namespace {

using Parvell::Controller::TitleSceneController;

class SignInRecoveryTest : public testsupport::WholeGameFixture {
protected:
    // Up to the title scene, whatever the sign-in does.
    void ReachTitle() {
        engine::SceneManager::LoadScene(engine::SceneManager::SceneNames().front());
        ASSERT_TRUE(FramesUntil(*engine_, [] { return engine::SceneManager::ActiveSceneName() == "TitleScene"; }, 200));
        title = engine::SceneManager::FindObjectOfType<TitleSceneController>();
        ASSERT_TRUE(title);
    }
    bool PanelSays(const char* key) const {
        const auto& parts = title->Values();
        return parts.signInPanel->ActiveSelf() &&
               parts.signInText->GetText() == Parvell::Util::Local::GetLocalizedUIString(key);
    }
    // A tap on a widget at the centre of its rectangle on screen.
    void TapWidget(engine::GameObject& object) {
        const engine::widget::Canvas* canvas = engine::widget::CanvasOf(object);
        ASSERT_NE(canvas, nullptr);
        const engine::Rect r = canvas->CanvasToScreen(object.GetComponent<engine::widget::RectTransform>()->WorldRect());
        Tap(*engine_, {r.x + r.w / 2, r.y + r.h / 2});
    }
    void TearDown() override {
        // Calls the client gives up on at its shutdown resume on the next frames.
        backend.reset();
        if (engine_) Frames(*engine_, 3);
        WholeGameFixture::TearDown();
    }

    engine::Ref<TitleSceneController> title;
    testsupport::ExpectLogs atShutdown;
};

TEST_F(SignInRecoveryTest, RevokedCredentialsOfferANewGame) {
    // This device's account as an earlier run left it; the server has never heard of it.
    const engine::backend::CredentialsFile file((dir / "credentials.json").string());
    ASSERT_TRUE(file.Save({"gone-user", std::string(64, 'a'), 1000, 2000}));
    testsupport::ExpectLog expectRejected(engine::LogLevel::Error, "GetMe 호출 실패:");
    testsupport::ExpectLog expectSignInFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the server rejects this account); waiting for the player");
    testsupport::ExpectLog expectNotStored(engine::LogLevel::Warning, "backend: analytics event Account_Login was not stored: sign in first");
    engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480));
    ASSERT_NO_FATAL_FAILURE(ReachTitle());
    ASSERT_TRUE(FramesUntil(*engine_, [&] { return PanelSays("SIGN_IN_REJECTED"); }));
    EXPECT_FALSE(title->Values().enterablePanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("unauthenticated") || log.Contains("sign in first"));

    ASSERT_NO_FATAL_FAILURE(TapWidget(title->Values().signInButton->GetGameObject()));
    ASSERT_TRUE(FramesUntil(*engine_, [&] { return title->Values().enterablePanel->ActiveSelf(); }));
    EXPECT_FALSE(title->Values().signInPanel->ActiveSelf());
    const auto now = file.Load();
    ASSERT_TRUE(now);
    EXPECT_NE(now->userId, "gone-user");

    ASSERT_NO_FATAL_FAILURE(EnterMainView({135, 350}));
    EXPECT_EQ(Parvell::Manager::CurrencyManager::Instance().GetGoods(101), 5000);  // a new player's record
}

TEST_F(SignInRecoveryTest, AServerThatDoesNotAnswerIsShownWhileItIsTried) {
    // Each attempt against the silent port is logged.
    testsupport::ExpectLog expectRetry(engine::LogLevel::Warning, "backend: anonymous sign-in: the service does not answer");
    testsupport::ExpectLog expectConfig(engine::LogLevel::Warning, "backend: configuration fetch failed, keeping the last values");
    // The sign-in still being tried fails when the client shuts down in the tear-down.
    atShutdown.Add(engine::LogLevel::Error, "백엔드 오류가 발생했습니다.");
    atShutdown.Add(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the back end is not available)");
    engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480));
    // Nothing listens on this port: every attempt is refused at once, and a new player's
    // sign-in keeps being tried.
    backend.reset();
    engine::backend::BackendLaunchOptions launch;
    launch.dataFolder = dir.string();
    launch.backendUrl = "http://127.0.0.1:1";
    backend = engine::backend::StartBackend(launch);
    ASSERT_NO_FATAL_FAILURE(ReachTitle());
    Frames(*engine_, 60 * 6);
    EXPECT_TRUE(PanelSays("CONNECTING"));
    EXPECT_FALSE(title->Values().signInButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(title->Values().enterablePanel->ActiveSelf());
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::Pending);
}

}  // namespace
