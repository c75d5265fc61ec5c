// The title scene when the sign-in is slow or fails: its sign-in panel tells the player, and its
// button tries again, or starts over as a new player when the server rejects the account; the
// start panel appears once the player is signed in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssets.h"
#include "engine/backend/ErrorCode.h"
#include "engine/core/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/online/AuthManager.h"
#include "game/online/ScriptedBackend.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/controller/TitleSceneController.h"
#include "support/EngineFixture.h"
#include "support/LogCheck.h"

namespace {

using engine::backend::BackendError;
using engine::backend::ErrorCode;
using online_test::ojson;
using Parvell::Controller::TitleSceneController;

const engine::backend::AuthUser kOldUser{"uid-old", {1000, 900000}};
const engine::backend::AuthUser kNewUser{"uid-new", {5000, 900000}};

class TitleSignInTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioAssets::SetFolder("/nonexistent-title-test-assets");  // no music to decode
        leftOut.Any(engine::LogLevel::Error, "SoundData 'Sound/SoundData' not found; no sounds");
        engine::Resources::SetRoot(std::string(LUMARO_SOURCE_DIR) + "/assets");  // the shipped texts
        Parvell::Core::CoroutineHandler::Reset();
        Parvell::UI::Event::UIEvents::ResetForTests();
        backend->current = kOldUser;  // a returning player
        backend->signInUser = kNewUser;
        Parvell::Scenes::RegisterGameScenes();
        engine::Clock::SetSource([this] { return wallMs; });
    }
    void TearDown() override {
        engine::Clock::SetSource(nullptr);
        backend->holdCalls = false;
        backend->ReleaseHeld();
        Frames(3);  // nothing awaited outlives the engine
        Parvell::Core::CoroutineHandler::Reset();
        Parvell::UI::Event::UIEvents::ResetForTests();
        EngineTest::TearDown();
        engine::Resources::ResetRoot();
        engine::AudioAssets::SetFolder({});
    }

    const TitleSceneController::Settings& Title() {
        engine::SceneManager::LoadScene("TitleScene");
        Frames(2);
        title = engine::SceneManager::FindObjectOfType<TitleSceneController>();
        EXPECT_TRUE(title);
        return title->Values();
    }
    // Frames of 1/60 s with the wall clock going along (the sign-in's time limit reads both).
    void FramesOnClock(int n) {
        for (int i = 0; i < n; ++i) {
            frameMs += 1000.0 / 60;
            wallMs = kStartMs + static_cast<std::int64_t>(frameMs);
            Frames(1);
        }
    }
    bool PanelShown() const { return title->Values().signInPanel->ActiveSelf(); }
    std::string PanelText() const { return title->Values().signInText->GetText(); }
    bool ButtonShown() const { return title->Values().signInButton->GetGameObject().ActiveSelf(); }
    bool StartShown() const { return title->Values().enterablePanel->ActiveSelf(); }
    static std::string Text(const char* key) { return Parvell::Util::Local::GetLocalizedUIString(key); }

    static ojson Record() {
        return ojson::parse(R"({"Ok":true,"User":{"PhotoList":[],"Currency":{"101":0,"102":0,"103":0}}})");
    }

    static constexpr std::int64_t kStartMs = 1'700'000'000'000;
    double frameMs = 0;
    std::int64_t wallMs = kStartMs;
    online_test::InstalledBackend backend;
    engine::Log::Capture log;
    testsupport::ExpectLogs leftOut;
    engine::Ref<TitleSceneController> title;
};

TEST_F(TitleSignInTest, AFailedSignInIsShownAndTheButtonRecoversFromIt) {
    struct Case {
        const char* name;
        std::function<void(online_test::ScriptedBackend&)> breakIt, mendIt;
        const char* text;
        const char* button;
        std::vector<std::string> afterPress;  // what the press makes the game ask, in order
        const char* logged;                   // the error line the failure logs
    };
    const auto unreachable = [](const std::string&, const ojson&) -> ojson {
        throw BackendError(ErrorCode::Unavailable, "the back end cannot be reached");
    };
    const Case cases[] = {
        {"service down",
         [&](auto& b) { b.handler = unreachable; },
         [](auto& b) { b.handler = [](const std::string&, const ojson&) { return Record(); }; },
         "SIGN_IN_FAILED", "RETRY", {"call:getMe"}, "GetMe 호출 실패:"},
        {"no back end",
         [](auto& b) { b.status = engine::backend::DependencyStatus::UnavailableNoService; },
         [](auto& b) { b.status = engine::backend::DependencyStatus::Available; },
         "SIGN_IN_FAILED", "RETRY", {"dependencies", "defaults", "fetch", "activate", "event:Account_Login", "call:getMe"},
         "Could not resolve all backend dependencies: UnavailableNoService"},
        {"credentials revoked",
         [](auto& b) {
             b.handler = [&b](const std::string&, const ojson&) -> ojson {
                 if (b.current && b.current->userId == kOldUser.userId)
                     throw BackendError(ErrorCode::Unauthenticated, "unknown token");
                 return Record();
             };
         },
         [](auto&) {}, "SIGN_IN_REJECTED", "NEW_GAME", {"signOut", "signIn", "call:getMe"}, "GetMe 호출 실패:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        testsupport::ExpectLog expectSignInFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed", 1);
        testsupport::ExpectLog expectError(engine::LogLevel::Error, c.logged);
        c.breakIt(*backend.sdk);
        const auto& parts = Title();
        Frames(30);
        auto& auth = AuthManager::Instance();
        ASSERT_EQ(auth.SignInStatus(), SignInState::Failed);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(PanelText(), Text(c.text));
        EXPECT_TRUE(ButtonShown());
        EXPECT_EQ(parts.signInButtonText->GetText(), Text(c.button));
        EXPECT_FALSE(StartShown());

        c.mendIt(*backend.sdk);
        backend->journal.clear();
        parts.signInButton->Click();
        Frames(30);
        EXPECT_EQ(backend->journal, c.afterPress);
        EXPECT_EQ(auth.SignInStatus(), SignInState::SignedIn);
        EXPECT_TRUE(auth.IsLogin());
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(StartShown());
    }
}

TEST_F(TitleSignInTest, ASlowSignInSaysItIsConnecting) {
    backend->holdCalls = true;  // getMe goes out and waits
    Title();
    Frames(60 * 4);
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::Pending);
    EXPECT_FALSE(PanelShown());
    Frames(60 * 2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelText(), Text("CONNECTING"));
    EXPECT_FALSE(ButtonShown());  // nothing to press while it is still trying
    EXPECT_FALSE(StartShown());

    backend->ReleaseHeld();
    Frames(10);
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::SignedIn);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(StartShown());
}

// A sign-in that never answers (a server that takes the request and says nothing) is given up
// at its time limit on the frame clock; the answer still counts when it comes late, and the
// button waits for it rather than starting a second sign-in beside it.
TEST_F(TitleSignInTest, ASignInThatNeverAnswersIsGivenUpAtItsLimit) {
    struct Case {
        const char* name;
        bool pressRetry;      // the player presses the button before the late answer
        bool lateAnswerFails;  // the late answer is a failure (then the press tries afresh)
        std::vector<std::string> afterRelease;  // what the game asks once the answer came
    };
    const Case cases[] = {
        {"late answer, no press", false, false, {}},
        {"press, then the late answer", true, false, {}},
        {"press, then a late failure", true, true, {"call:getMe"}},
    };
    constexpr int kFps = 60;
    const int limitFrames = static_cast<int>(AuthManager::SIGN_IN_GIVE_UP_SECONDS * kFps);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        testsupport::ExpectLog expectGivenUp(engine::LogLevel::Warning,
                                             "[AuthManager] sign-in failed (the back end did not answer in time); waiting for the player", 1);
        std::optional<testsupport::ExpectLog> expectLateFailure;
        if (c.lateAnswerFails) expectLateFailure.emplace(engine::LogLevel::Error, "GetMe 호출 실패:", 1);
        backend->holdCalls = true;
        const auto& parts = Title();
        auto& auth = AuthManager::Instance();
        FramesOnClock(limitFrames - kFps / 2);
        EXPECT_EQ(auth.SignInStatus(), SignInState::Pending);
        EXPECT_EQ(PanelText(), Text("CONNECTING"));
        EXPECT_FALSE(ButtonShown());
        FramesOnClock(kFps);
        ASSERT_EQ(auth.SignInStatus(), SignInState::Failed);
        EXPECT_EQ(auth.LastSignInFailure(), SignInFailure::Unavailable);
        EXPECT_EQ(PanelText(), Text("SIGN_IN_FAILED"));
        EXPECT_TRUE(ButtonShown());
        EXPECT_EQ(parts.signInButtonText->GetText(), Text("RETRY"));
        EXPECT_FALSE(StartShown());

        backend->journal.clear();
        if (c.pressRetry) {
            parts.signInButton->Click();
            Frames(2);
            EXPECT_EQ(auth.SignInStatus(), SignInState::Pending);
            EXPECT_EQ(PanelText(), Text("CONNECTING"));
            EXPECT_TRUE(backend->journal.empty()) << "a second sign-in beside the one still waiting";
        }
        backend->holdCalls = false;
        if (c.lateAnswerFails) {
            backend->handler = [](const std::string&, const ojson&) -> ojson {
                throw BackendError(ErrorCode::Unavailable, "the back end cannot be reached");
            };
            backend->ReleaseHeld();  // answered now; the game sees it on its next frame
            backend->handler = [](const std::string&, const ojson&) { return Record(); };
        } else {
            backend->ReleaseHeld();
        }
        Frames(10);
        EXPECT_EQ(backend->journal, c.afterRelease);
        EXPECT_EQ(auth.SignInStatus(), SignInState::SignedIn);
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(StartShown());
    }
}

// A server error or a refused call ends the sign-in at once: the limit is only for silence.
TEST_F(TitleSignInTest, AServerErrorFailsAtOnceBeforeTheLimit) {
    testsupport::ExpectLog expectFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the back end is not available)", 1);
    testsupport::ExpectLog expectError(engine::LogLevel::Error, "GetMe 호출 실패:", 1);
    backend->handler = [](const std::string&, const ojson&) -> ojson {
        throw BackendError(ErrorCode::Internal, "function call: unreadable reply with HTTP status 500");
    };
    Title();
    Frames(5);
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::Failed);
    EXPECT_EQ(PanelText(), Text("SIGN_IN_FAILED"));
    EXPECT_TRUE(ButtonShown());
    // Its limit, still running, says nothing more when it ends.
    FramesOnClock(static_cast<int>(AuthManager::SIGN_IN_GIVE_UP_SECONDS * 60) + 10);
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::Failed);
}

}  // namespace
