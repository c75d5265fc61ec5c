// Start-up against a back end that cannot sign the player in, headless, with the real client:
// credentials the server no longer knows (it answers unauthenticated) and a server that does
// not answer. The title says so; for the revoked account its button starts a new game, which
// reaches the main view with a new player's record.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/backend/Credentials.h"
#include "engine/backend/Transport.h"
#include "engine/core/Clock.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Layout.h"
#include "engine/widget/RectTransform.h"
#include "game/core/Local.h"
#include "game/data/CurrencyManager.h"
#include "game/online/AuthManager.h"
#include "support/WholeGameFixture.h"
#include "support/LogCheck.h"
#include "server/EmbeddedServer.h"

namespace {

using Parvell::Controller::TitleSceneController;

// The client's waits between attempts, on the test's frame clock: a wait ends once the frames
// driven since it began add up to its length (or the test ends).
class FrameClockWaits {
public:
    void Advance(float seconds) {
        {
            std::lock_guard lock(mutex_);
            now_ += seconds;
        }
        changed_.notify_all();
    }
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }
    bool Wait(std::chrono::milliseconds length) {
        std::unique_lock lock(mutex_);
        const double until = now_ + static_cast<double>(length.count()) / 1000.0;
        changed_.wait(lock, [&] { return now_ >= until || stopped_; });
        return !stopped_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    double now_ = 0;
    bool stopped_ = false;
};

// Where the client's requests go, which the test changes: a port nothing listens on, then the
// server once it is up.
struct ServiceAddress {
    void Point(const std::string& url) {
        auto next = engine::backend::MakeHttpTransport(url);
        std::lock_guard lock(mutex);
        transport = std::move(next);
    }
    std::mutex mutex;
    std::unique_ptr<engine::backend::Transport> transport;
};

class PointedTransport final : public engine::backend::Transport {
public:
    explicit PointedTransport(std::shared_ptr<ServiceAddress> address) : address_(std::move(address)) {}
    engine::backend::TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                                         const std::string& body) override {
        std::lock_guard lock(address_->mutex);
        return address_->transport->Send(method, path, bearer, body);
    }

private:
    std::shared_ptr<ServiceAddress> address_;
};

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
        waits->Stop();
        engine::Clock::SetSource(nullptr);
        backend.reset();
        if (engine_) Frames(*engine_, 3);
        service.reset();
        WholeGameFixture::TearDown();
    }

    // Frames of 1/60 s on the frame clock the client waits by, until `done` holds; the back end
    // answers on its own threads meanwhile, so after `limit` frames it goes on for up to 60 s of
    // wall time. The frames run come back in `ran`.
    bool UntilOnTheClock(const std::function<bool()>& done, int limit, int* ran = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 1;; ++i) {
            frameMs += 1000.0 / 60;
            wallMs = kStartMs + static_cast<std::int64_t>(frameMs);
            testsupport::gamerun::Step(*engine_);
            waits->Advance(kFrame);
            if (ran) *ran = i;
            if (done()) return true;
            if (i >= limit && std::chrono::steady_clock::now() >= deadline) return false;
            if (i >= limit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else std::this_thread::yield();
        }
    }

    // The game's back end becomes a client that sends where `address` points (first `url`) and
    // waits between attempts on the frame clock.
    std::shared_ptr<ServiceAddress> ClientOnTheClock(const std::string& url) {
        auto address = std::make_shared<ServiceAddress>();
        address->Point(url);
        engine::backend::ClientOptions options;
        options.transport = std::make_unique<PointedTransport>(address);
        options.credentialsPath = (dir / "credentials.json").string();
        options.configCachePath = (dir / "remote-config.json").string();
        options.sleep = [waits = waits](std::chrono::milliseconds length) { return waits->Wait(length); };
        backend = std::make_unique<engine::backend::BackendHandle>(
            nullptr, std::make_shared<engine::backend::BackendClient>(std::move(options)), url);
        return address;
    }
    // `count` frames of 1/60 s on the frame clock the client waits by.
    void FramesOnTheClock(int count) {
        for (int i = 0; i < count; ++i) {
            frameMs += 1000.0 / 60;
            wallMs = kStartMs + static_cast<std::int64_t>(frameMs);
            testsupport::gamerun::Step(*engine_);
            waits->Advance(kFrame);
        }
    }

    engine::Ref<TitleSceneController> title;
    testsupport::ExpectLogs atShutdown;
    std::shared_ptr<FrameClockWaits> waits = std::make_shared<FrameClockWaits>();
    static constexpr std::int64_t kStartMs = 1'700'000'000'000;
    double frameMs = 0;
    std::atomic<std::int64_t> wallMs{kStartMs};
    std::unique_ptr<engine::backend::LocalService> service;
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
    engine::Clock::SetSource([this] { return wallMs.load(); });
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480));
    // Nothing listens on this port: every attempt is refused at once, and a new player's
    // sign-in keeps being tried. The client waits between attempts on the frame clock, so a
    // slow machine cannot use up its attempts before the frames below have run.
    backend.reset();
    ClientOnTheClock("http://127.0.0.1:1");
    ASSERT_NO_FATAL_FAILURE(ReachTitle());
    FramesOnTheClock(60 * 6);
    EXPECT_TRUE(PanelSays("CONNECTING"));
    EXPECT_FALSE(title->Values().signInButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(title->Values().enterablePanel->ActiveSelf());
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::Pending);
}

// Nothing listens where the client sends: each attempt is refused, the attempts run out (or the
// sign-in's time limit comes first) and the title offers to try again within the limit. Once the
// server is up, the button signs a new player in.
TEST_F(SignInRecoveryTest, AnUnreachableServerIsGivenUpWithinTheLimitAndRetrySignsInOnceItIsUp) {
    testsupport::ExpectLog expectRetries(engine::LogLevel::Warning, "backend: anonymous sign-in: the service does not answer");
    testsupport::ExpectLog expectConfig(engine::LogLevel::Warning, "backend: configuration fetch failed, keeping the last values");
    testsupport::ExpectLog expectGivenUp(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the back end");
    testsupport::ExpectLog expectRanOut(engine::LogLevel::Error, "백엔드 오류가 발생했습니다.");
    engine::Log::Capture log;
    // The wall clock goes along with the frames (the sign-in's time limit reads both).
    engine::Clock::SetSource([this] { return wallMs.load(); });
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480));
    // The server that comes up later, and a client that first sends where nothing listens.
    backend.reset();
    engine::backend::LocalServiceSettings settings;
    settings.databasePath = (dir / "later.db").string();
    settings.newPlayerTemplatePath = (kSource / "assets/Data/NewPlayer.json").string();
    settings.contentFolder = (kSource / "assets/Data").string();
    settings.remoteConfig = {{"googleVersion", "1.0.0"}};
    service = server::StartEmbeddedServer(settings);
    ASSERT_TRUE(service);
    auto address = ClientOnTheClock("http://127.0.0.1:1");

    ASSERT_NO_FATAL_FAILURE(ReachTitle());
    const int limitFrames = static_cast<int>(AuthManager::SIGN_IN_GIVE_UP_SECONDS * 60);
    int frames = 0;
    ASSERT_TRUE(UntilOnTheClock([&] { return PanelSays("SIGN_IN_FAILED"); }, limitFrames, &frames));
    EXPECT_LE(frames, limitFrames + 1) << "the failed panel came only after the sign-in's limit";
    EXPECT_TRUE(title->Values().signInButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(title->Values().signInButtonText->GetText(), Parvell::Util::Local::GetLocalizedUIString("RETRY"));
    EXPECT_FALSE(title->Values().enterablePanel->ActiveSelf());
    // The client's attempts end too (before the limit, on a machine that keeps up).
    ASSERT_TRUE(UntilOnTheClock([&] { return log.Contains("백엔드 오류가 발생했습니다."); }, limitFrames));
    EXPECT_FALSE(engine::backend::CredentialsFile((dir / "credentials.json").string()).Load());

    address->Point(service->BaseUrl());
    ASSERT_NO_FATAL_FAILURE(TapWidget(title->Values().signInButton->GetGameObject()));
    ASSERT_TRUE(UntilOnTheClock([&] { return title->Values().enterablePanel->ActiveSelf(); }, limitFrames / 2));
    EXPECT_FALSE(title->Values().signInPanel->ActiveSelf());
    EXPECT_EQ(AuthManager::Instance().SignInStatus(), SignInState::SignedIn);
    EXPECT_TRUE(engine::backend::CredentialsFile((dir / "credentials.json").string()).Load());

    ASSERT_NO_FATAL_FAILURE(EnterMainView({135, 350}));
    EXPECT_EQ(Parvell::Manager::CurrencyManager::Instance().GetGoods(101), 5000);  // a new player's record
}

}  // namespace
