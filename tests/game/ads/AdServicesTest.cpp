/*
 * Tests the video, mediation and simulated services against scripted networks, mostly through a
 * manager and sometimes directly. A service initialises its network, then a loop loads an advert,
 * waits for it to be shown and loads the next, with a longer wait after a failure. The tests
 * script the outcomes first, start the service, step frames or seconds, and then compare state,
 * toasts, rewards and counted network calls. The last group adds a signed-in account, whose id
 * goes to the mediation network and into failure events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "game/online/ads/DummyAdService.h"
#include "game/online/ads/MediationAdService.h"
#include "game/online/ads/VideoAdService.h"
#include "tests/game/ads/AdTestSupport.h"
#include "tests/game/ads/FakeAdBackend.h"
#include "support/LogCheck.h"

using namespace Parvell::Core::Ads;
namespace ads = engine::ads;

namespace {

class AdServicesTest : public ::testing::Test, public AdTest::AdFixture {
protected:
    // Both networks are shared instances, so call counts and scripts persist until Reset; the
    // tests that loop over cases reset between them.
    ads::VideoAdNetwork& video = ads::VideoAdNetwork::Get();
    ads::MediationAdNetwork& mediation = ads::MediationAdNetwork::Get();
};

// Runs each outcome of initialising, loading and showing through a new manager and compares
// everything visible afterwards.
TEST_F(AdServicesTest, VideoServiceStatesToastsAndRewards) {
    struct Case {
        const char* name;
        // Queues the network's answers; it must run before the manager starts, since
        // initialisation uses up the first one.
        std::function<void(ads::VideoAdNetwork&)> script;
        // Whether an advert is requested after start-up; the rows where the network never answers
        // only look at the state.
        bool show;
        AdState state;
        std::vector<std::string> toasts;
        int rewards;
        // Load calls expected by the end, zero where initialisation did not complete.
        int loads;
    };
    using ads::VideoInitOutcome;
    using ads::VideoLoadOutcome;
    using ads::VideoShowOutcome;
    // The outcome is captured by value because the returned function runs after this call has
    // ended.
    auto started = [](VideoLoadOutcome load) {
        return [load](ads::VideoAdNetwork& n) {
            n.ScriptInit(VideoInitOutcome::Complete());
            n.ScriptLoad(load);
        };
    };
    auto shown = [](VideoShowOutcome show) {
        return [show](ads::VideoAdNetwork& n) {
            n.ScriptInit(VideoInitOutcome::Complete());
            n.ScriptLoad(VideoLoadOutcome::Loaded());
            // If the loop gets as far as a second load, it stays unanswered, so no new advert can
            // change the state being checked.
            n.ScriptLoad(VideoLoadOutcome::NoAnswer());
            n.ScriptShow(show);
        };
    };
    // Only a completed view of the service's own unit pays. A completion for another unit counts
    // as an invalid view, while a show that fails gives "no ad". After a view, good or bad, the
    // state returns to None so that the loop can load again. A load answered for another unit is
    // ignored and leaves the state at Loading.
    const std::vector<Case> cases = {
        {"completed", shown(VideoShowOutcome::Completed()), true, AdState::None, {}, 1, 1},
        {"skipped", shown(VideoShowOutcome::Skipped()), true, AdState::None, {"invalid view"}, 0, 1},
        {"neither", shown(VideoShowOutcome::Neither()), true, AdState::None, {"invalid view"}, 0, 1},
        {"another unit", shown(VideoShowOutcome::ForOtherUnit("Interstitial")), true, AdState::None, {"invalid view"}, 0, 1},
        {"show failure", shown(VideoShowOutcome::Fail(ads::VideoShowError::NoConnection, "offline")), true, AdState::None,
         {"no ad"}, 0, 1},
        {"loaded for another unit", started(VideoLoadOutcome::LoadedOtherUnit("Interstitial")), true, AdState::Loading,
         {"no ad"}, 0, 1},
        {"load failed", started(VideoLoadOutcome::Fail(ads::VideoLoadError::NoFill, "empty")), true, AdState::Failed,
         {"no ad"}, 0, 1},
        {"load never answers", started(VideoLoadOutcome::NoAnswer()), false, AdState::Loading, {}, 0, 1},
        {"init failed",
         [](auto& n) { n.ScriptInit(VideoInitOutcome::Fail(ads::VideoInitError::InternalError, "boom")); }, true,
         AdState::None, {"no ad"}, 0, 0},
        {"init never answers", [](auto& n) { n.ScriptInit(VideoInitOutcome::NoAnswer()); }, false, AdState::None, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the configuration but drops the scripts and call counts of the previous row, on
        // which the load count below depends.
        video.Reset(video.Config());
        toasts.clear();
        c.script(video);
        auto& m = StartManager({AdType::VideoNetwork});
        // Enough frames for the scripted initialisation and the first load to be answered.
        Step(3);
        int rewards = 0;
        if (c.show) {
            m.ShowAd(AdFeatureType::Default, [&] { ++rewards; });
            Step(3);
        }
        auto* service = Service<VideoAdService>(0);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->State(), c.state);
        EXPECT_EQ(service->IsAdReady(), c.state == AdState::Loaded);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(video.Calls().Count("Load"), c.loads);
        engine::GameObject::Destroy(manager->GetGameObject().Self());
        Step();
    }
}

TEST_F(AdServicesTest, VideoServiceInitialisesWithItsSettingsAndOnlyWhenItShould) {
    // The stored id must be in place before the service initialises; it comes back as the first
    // argument of Initialize.
    engine::Settings::SetString(VideoAdService::GAME_ID_KEY, "game-42");
    // A failed initialisation keeps loads out of the way, as only the arguments and the log line
    // matter here.
    video.ScriptInit(ads::VideoInitOutcome::Fail(ads::VideoInitError::InternalError, "boom"));
    StartManager({AdType::VideoNetwork});
    Step();
    ASSERT_NE(video.Calls().Last("Initialize"), nullptr);
    EXPECT_EQ(video.Calls().Last("Initialize")->args, (std::vector<std::string>{"game-42", "true"}));
    EXPECT_TRUE(log.Contains("Video network initialisation failed: InternalError - boom"));
    engine::GameObject::Destroy(manager->GetGameObject().Self());
    Step();

    // The first round has an unsupported network, the second one that is supported but already
    // running. Neither may be initialised by the service.
    for (bool supported : {false, true}) {
        ads::VideoAdConfig config = video.Config();
        config.supported = supported;
        config.initialized = supported;  // supported but already initialised
        video.Reset(config);
        StartManager({AdType::VideoNetwork});
        // More frames than the other tests need, so that a late call to Initialize would still be
        // caught.
        Step(10);
        EXPECT_EQ(video.Calls().Count("Initialize"), 0);
        EXPECT_EQ(Service<VideoAdService>(0)->State(), AdState::None) << "it never becomes ready";
        engine::GameObject::Destroy(manager->GetGameObject().Self());
        Step();
    }
}

TEST_F(AdServicesTest, VideoServiceLoadsTheNextAdvertWithinThreeSecondsOfAView) {
    video.ScriptInit(ads::VideoInitOutcome::Complete());
    // Two loads are scripted: one for the view and one for the advert that follows it.
    video.ScriptLoad(ads::VideoLoadOutcome::Loaded());
    video.ScriptLoad(ads::VideoLoadOutcome::Loaded());
    video.ScriptShow(ads::VideoShowOutcome::Completed());
    auto& m = StartManager({AdType::VideoNetwork});
    Step(3);
    int rewards = 0;
    m.ShowAd(AdFeatureType::Default, [&] { ++rewards; });
    Step(2);
    // Checked before the loop wakes up, to show that the view used up the advert and that the next
    // one comes from a later load.
    ASSERT_EQ(Service<VideoAdService>(0)->State(), AdState::None);
    StepSeconds(3);
    EXPECT_EQ(Service<VideoAdService>(0)->State(), AdState::Loaded);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdServicesTest, VideoServiceRetriesFiveSecondsAfterAFailedLoad) {
    video.ScriptInit(ads::VideoInitOutcome::Complete());
    video.ScriptLoad(ads::VideoLoadOutcome::Fail(ads::VideoLoadError::Timeout, "slow"));
    video.ScriptLoad(ads::VideoLoadOutcome::Loaded());
    StartManager({AdType::VideoNetwork});
    Step(3);
    auto* service = Service<VideoAdService>(0);
    EXPECT_EQ(service->State(), AdState::Failed);
    EXPECT_TRUE(log.Contains("Video network: failed to load ad unit Rewarded_Android: Timeout - slow"));
    StepSeconds(7.5f);  // the loop sees the failure within 3 s and waits 5 s
    EXPECT_EQ(service->State(), AdState::Failed);
    // At 7.5 s the wait after the failure is not over, so there must be no early retry.
    EXPECT_EQ(video.Calls().Count("Load"), 1);
    // Brings the total to 8.5 s, past the 3 s check plus the 5 s wait, so the second load must
    // have happened by now.
    StepSeconds(1);
    EXPECT_EQ(video.Calls().Count("Load"), 2);
    EXPECT_EQ(service->State(), AdState::Loaded);
}

TEST_F(AdServicesTest, VideoServiceShowWithNothingLoadedOnlyLogs) {
    StartManager({AdType::VideoNetwork});
    // Goes straight to the service and so skips the manager's readiness check. That is why no "no
    // ad" toast appears, only the log line.
    Service<VideoAdService>(0)->ShowAd([] { FAIL(); });
    Step(2);
    EXPECT_EQ(video.Calls().Count("Show"), 0);
    EXPECT_TRUE(log.Contains("[VideoNetwork] 광고가 아직 로드되지 않았습니다."));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdServicesTest, MediationServiceStatesAndRewards) {
    struct Case {
        const char* name;
        // Answers to successive loads; the first two rows add an unanswered one so that a reload
        // cannot bring a new advert.
        std::vector<ads::MediationLoadOutcome> loads;
        std::vector<ads::MediationShowOutcome> shows;
        AdState state;
        int rewards;
        // Calls that reached the network, which can be zero even when the service itself was asked
        // to show.
        int showCalls;
    };
    using L = ads::MediationLoadOutcome;
    using S = ads::MediationShowOutcome;
    // In the third row the load reports success but the advert turns out not to be there at show
    // time. The service then goes to Failed without calling the network's Show, and nothing is
    // paid.
    const std::vector<Case> cases = {
        {"completed", {L::Loaded(), L::NoAnswer()}, {S::Completed(3)}, AdState::None, 1, 1},
        {"not completed", {L::Loaded(), L::NoAnswer()}, {S::NotCompleted()}, AdState::None, 0, 1},
        {"loaded yet not loaded at show", {L::LoadedButNotReady()}, {}, AdState::Failed, 0, 0},
        {"load failed", {L::Fail(3, "No fill")}, {}, AdState::Failed, 0, 0},
        {"load never answers", {L::NoAnswer()}, {}, AdState::Loading, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mediation.Reset(mediation.Config());
        toasts.clear();
        mediation.ScriptInit(ads::MediationInitOutcome::Complete());
        for (const auto& l : c.loads) mediation.ScriptLoad(l);
        for (const auto& s : c.shows) mediation.ScriptShow(s);
        // Built before the manager starts because the failure is logged during the first steps.
        // The other rows expect zero such errors.
        testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill", std::string(c.name) == "load failed" ? 1u : 0u);
        auto& m = StartManager({AdType::Mediation});
        Step(3);
        int rewards = 0;
        m.ShowAd(AdFeatureType::Default, [&] { ++rewards; });
        Step(3);
        auto* service = Service<MediationAdService>(0);
        EXPECT_EQ(service->State(), c.state);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(mediation.Calls().Count("Show"), c.showCalls);
        // Works out whether the service was ready when asked, since the manager's "no ad" toast
        // appears only if it was not. The state alone cannot tell: two rows end in Failed, but the
        // one that failed at show time had been ready before. The name separates them.
        const bool readyBefore = c.state != AdState::Loading && std::string(c.name) != "load failed";
        EXPECT_EQ(toasts, readyBefore ? std::vector<std::string>{} : std::vector<std::string>{"no ad"})
            << "the mediation service itself never raises a toast";
        engine::GameObject::Destroy(manager->GetGameObject().Self());
        Step();
    }
}

TEST_F(AdServicesTest, MediationLoadFailureLogsAndRetries) {
    mediation.ScriptInit(ads::MediationInitOutcome::Complete());
    mediation.ScriptLoad(ads::MediationLoadOutcome::Fail(3, "No fill"));
    mediation.ScriptLoad(ads::MediationLoadOutcome::Loaded());
    testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill", 1);
    StartManager({AdType::Mediation});
    Step(3);
    EXPECT_TRUE(log.Contains("Reward video ad load failed: code 3: No fill"));
    EXPECT_EQ(Service<MediationAdService>(0)->State(), AdState::Failed);
    // Longer than the 3 s check plus the 5 s wait after a failure, so the second scripted load has
    // been answered.
    StepSeconds(8.5f);
    EXPECT_EQ(Service<MediationAdService>(0)->State(), AdState::Loaded);
}

TEST_F(AdServicesTest, MediationServiceReloadsAfterFindingNothingToShow) {
    mediation.ScriptInit(ads::MediationInitOutcome::Complete());
    // The first load looks good until it is shown; the second is the one the loop should fetch
    // afterwards.
    mediation.ScriptLoad(ads::MediationLoadOutcome::LoadedButNotReady());
    mediation.ScriptLoad(ads::MediationLoadOutcome::Loaded());
    auto& m = StartManager({AdType::Mediation});
    Step(3);
    auto* service = Service<MediationAdService>(0);
    ASSERT_TRUE(service->IsAdReady());
    m.ShowAd(AdFeatureType::Default, [] { FAIL(); });
    // Checked without a step: readiness is lost inside the show call itself, so a second request
    // could not pick this advert.
    EXPECT_FALSE(service->IsAdReady());
    // An advert missing at show time is treated like a failed load, with the same wait of up to 8
    // s in all.
    StepSeconds(8.5f);
    EXPECT_TRUE(service->IsAdReady());
    EXPECT_EQ(mediation.Calls().Count("Load"), 2);
}

TEST_F(AdServicesTest, MediationServiceWaitsForTheNetworkAndCreatesOneRewardVideo) {
    // With no answer to initialisation the service must stay idle, however long it is stepped.
    mediation.ScriptInit(ads::MediationInitOutcome::NoAnswer());
    StartManager({AdType::Mediation});
    StepSeconds(5);
    EXPECT_EQ(mediation.Calls().Count("CreateRewardVideoAd"), 0);
    EXPECT_EQ(Service<MediationAdService>(0)->State(), AdState::None);

    // Leaves the load started by the direct call below unanswered, so nothing else happens while
    // the calls are counted.
    mediation.ScriptLoad(ads::MediationLoadOutcome::NoAnswer());
    testsupport::ExpectLog expectAlready(engine::LogLevel::Warning, "Already have a Reward video ad.", 1);
    Service<MediationAdService>(0)->CreateRewardVideoAd();
    // The second call finds the object already there, logs the warning and creates nothing, so the
    // count stays at one.
    Service<MediationAdService>(0)->CreateRewardVideoAd();
    EXPECT_EQ(mediation.Calls().Count("CreateRewardVideoAd"), 1);
    EXPECT_TRUE(log.Contains("Already have a Reward video ad."));
    EXPECT_EQ(mediation.Calls().Last("CreateRewardVideoAd")->args,
              std::vector<std::string>{MediationAdService::DEFAULT_PLACEMENT_ID});
}

TEST_F(AdServicesTest, AServiceGoneWhileItWaitsIsNeverResumed) {
    // The services' owner stays; only the service goes, with its load loop or advert waiting.
    struct Owner : engine::Component {};
    // The owner is kept alive on purpose: if it went as well, its own end could explain why the
    // loops stopped. The check after the loop confirms that it is still there.
    engine::Ref<engine::Component> owner = engine::GameObject::Create("owner")->AddComponent<Owner>();
    struct Case {
        const char* name;
        // Hands the service over to the test, which decides when it is destroyed.
        std::function<std::unique_ptr<IAdService>()> start;
        std::function<int()> calls;  // network calls the loop makes, or rewards paid
        int callsBefore;             // made while the service lived
    };
    int rewards = 0;
    // Exactly one failure may be logged although four are scripted; a loop that outlived its
    // service would use the next one and break the count.
    testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill", 1);
    // The network rows script several failures so that a surviving loop would have something to
    // retry and count. The placeholder row captures the reward counter, which a view resumed after
    // the service has gone would raise.
    const Case cases[] = {
        {"video load loop",
         [&] {
             video.ScriptInit(ads::VideoInitOutcome::Complete());
             for (int i = 0; i < 4; ++i) video.ScriptLoad(ads::VideoLoadOutcome::Fail(ads::VideoLoadError::Timeout, "slow"));
             auto service = std::make_unique<VideoAdService>(owner);
             service->Init(false);
             return std::unique_ptr<IAdService>(std::move(service));
         },
         [&] { return video.Calls().Count("Load"); }, 1},
        {"mediation load loop",
         [&] {
             mediation.ScriptInit(ads::MediationInitOutcome::Complete());
             for (int i = 0; i < 4; ++i) mediation.ScriptLoad(ads::MediationLoadOutcome::Fail(3, "No fill"));
             auto service = std::make_unique<MediationAdService>(owner);
             service->Init(false);
             return std::unique_ptr<IAdService>(std::move(service));
         },
         [&] { return mediation.Calls().Count("Load"); }, 1},
        {"placeholder advert",
         [&] {
             auto service = std::make_unique<DummyAdService>();
             service->Init(false);
             service->ShowAd([&] { ++rewards; });
             return std::unique_ptr<IAdService>(std::move(service));
         },
         [&] { return rewards; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = c.start();
        // Enough for the first load to fail, yet short of the two seconds after which the
        // simulated advert pays.
        Step(3);
        const int before = c.calls();
        EXPECT_EQ(before, c.callsBefore);
        // Destroys the service in the middle of its wait, which is the moment under test.
        service.reset();
        // Longer than both the retry wait of up to 8 s and the two-second view, so anything left
        // running would show itself.
        StepSeconds(12);
        EXPECT_EQ(c.calls(), before) << "nothing ran for the gone service";
    }
    EXPECT_TRUE(owner);
}

TEST_F(AdServicesTest, DummyServiceShowsTheLoadingOverlayForTwoSecondsThenPays) {
    auto& m = StartManager({AdType::Dummy});
    auto* dummy = Service<DummyAdService>(0);
    EXPECT_TRUE(log.Contains("[DummyAd] 더미 광고 서비스 초기화 완료"));
    int rewards = 0;
    m.ShowAd(AdFeatureType::FreeGem, [&] { ++rewards; });
    // The overlay is up as soon as the call returns, with no step in between.
    EXPECT_EQ(loading, std::vector<std::string>{"show"});
    EXPECT_EQ(dummy->State(), AdState::Showing);
    EXPECT_FALSE(dummy->IsAdReady());
    // The two checks bracket the two-second view: nothing is paid at 1.9 s, and at 2.1 s the
    // overlay is hidden and the reward paid.
    StepSeconds(1.9f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(loading, std::vector<std::string>{"show"});
    StepSeconds(0.2f);
    EXPECT_EQ(loading, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(rewards, 1);
    // Ready again straight after paying, with no load to wait for.
    EXPECT_TRUE(dummy->IsAdReady());
    EXPECT_EQ(m.LastAdShowTime(AdFeatureType::FreeGem), kStartSeconds);
    EXPECT_TRUE(log.Contains("[DummyAd] 더미 광고 시청 완료, 보상 지급"));
    // The manager passes the stop on to its services; for this one the log line is the visible
    // sign.
    m.StopLoadingAds();
    EXPECT_TRUE(log.Contains("[DummyAd] 더미 광고 로딩 중단"));
}

}  // namespace

namespace {

// Adds a fake account backend, so the tests can see which user id reaches the network and which
// events are sent.
class MediationAccountTest : public AdServicesTest {
protected:
    MediationAccountTest() {
        backend = std::make_shared<AdTest::FakeAdBackend>();
        backend->user = engine::backend::AuthUser{"user-7", {}};
        // Installed in the constructor, so the backend is in place before a test starts the
        // manager.
        engine::backend::App::SetDefaultSdk(backend);
    }
    // Clears the global default so that later tests do not run with this backend. It happens
    // before the fixture base is torn down.
    ~MediationAccountTest() override { engine::backend::App::SetDefaultSdk(nullptr); }
    // Shared with the default SDK; the tests use this handle to change the user and read the
    // events.
    std::shared_ptr<AdTest::FakeAdBackend> backend;
};

TEST_F(MediationAccountTest, TheSignedInUsersIdIsSetBeforeTheRewardVideoIsCreated) {
    mediation.ScriptInit(ads::MediationInitOutcome::Complete());
    // Holds the load open, as this test is about the order of the calls before it.
    mediation.ScriptLoad(ads::MediationLoadOutcome::NoAnswer());
    StartManager({AdType::Mediation});
    Step(2);
    EXPECT_EQ(mediation.UserId(), "user-7");
    const int setUser = mediation.Calls().IndexOf("SetUserId");
    // Guards the comparison below: a negative index for a missing call would otherwise count as
    // coming before the creation.
    ASSERT_GE(setUser, 0);
    EXPECT_LT(setUser, mediation.Calls().IndexOf("CreateRewardVideoAd"));
    // Together with the line above this fixes the order: Initialize, SetUserId,
    // CreateRewardVideoAd.
    EXPECT_LT(mediation.Calls().IndexOf("Initialize"), setUser);
    EXPECT_TRUE(log.Contains("user-7"));
}

TEST_F(MediationAccountTest, EveryFailedLoadSendsAnAdFailEvent) {
    mediation.ScriptInit(ads::MediationInitOutcome::Complete());
    mediation.ScriptLoad(ads::MediationLoadOutcome::Fail(3, "No fill"));
    mediation.ScriptLoad(ads::MediationLoadOutcome::Fail(2, "Network error"));
    testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill", 1);
    testsupport::ExpectLog expectNetwork(engine::LogLevel::Error, "Reward video ad load failed: code 2: Network error", 1);
    // A third load that never answers ends the series, so the number of events stays at two.
    mediation.ScriptLoad(ads::MediationLoadOutcome::NoAnswer());
    StartManager({AdType::Mediation});
    // The first failure comes at once and the second after at most about 8 s, so both events are
    // sent within 9 s.
    StepSeconds(9);
    // Stops the test here if the number is wrong, because the events are indexed next.
    ASSERT_EQ(backend->events.size(), 2u);
    const auto& first = backend->events[0];
    EXPECT_EQ(first.name, "AD_Fail");
    ASSERT_EQ(first.parameters.size(), 4u);
    EXPECT_EQ(first.Param("userUID"), "user-7");
    EXPECT_EQ(first.Param("storeName"), "None");
    // The network's code and message travel in this parameter, so the two failures can be told
    // apart.
    EXPECT_EQ(first.Param("rewardType"), "code 3: No fill");
    EXPECT_EQ(backend->events[1].Param("rewardType"), "code 2: Network error");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MediationAccountTest, WithNobodySignedInTheRewardVideoStillComes) {
    // Signs the user out before the manager starts, since the id is looked up during start-up.
    backend->user.reset();
    mediation.ScriptInit(ads::MediationInitOutcome::Complete());
    mediation.ScriptLoad(ads::MediationLoadOutcome::Loaded());
    StartManager({AdType::Mediation});
    Step(3);
    // Without a user the id is skipped, but creating and loading the advert must go on.
    EXPECT_EQ(mediation.Calls().Count("SetUserId"), 0);
    EXPECT_EQ(mediation.Calls().Count("CreateRewardVideoAd"), 1);
    EXPECT_TRUE(Service<MediationAdService>(0)->IsAdReady());
    // The missing user leaves exactly one warning in the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
