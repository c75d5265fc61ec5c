/*
 * Drives the advert manager through the shared fixture, which supplies the manager, a settable
 * clock, collected toasts and the log. A show request first passes the feature's cool-down, then
 * goes to the first ready service; a paid reward records the time in Settings, from which the next
 * manager reads it. Network outcomes are scripted before the step that consumes them, and time
 * passes only where a test steps it. The tests cover cool-downs, the choice of service, the load
 * loops and damaged stored times.
 */
#include <gtest/gtest.h>

#include "game/online/ads/DummyAdService.h"
#include "game/online/ads/MediationAdService.h"
#include "game/online/ads/VideoAdService.h"
#include "tests/game/ads/AdTestSupport.h"
#include "support/LogCheck.h"

using namespace Parvell::Core::Ads;
using engine::Settings;

namespace {

// Adds only a helper to the fixture; several tests use the simulated service because it is ready
// without any stepping.
class AdManagerTest : public ::testing::Test, public AdTest::AdFixture {
protected:
    // Shows an advert of the feature through the always-ready simulated service and watches it out.
    int Reward(AdManager& m, AdFeatureType feature) {
        int paid = 0;
        m.ShowAd(feature, [&] { ++paid; });
        // The simulated view lasts two seconds, so 2.1 s is enough for the reward to be paid
        // before the local counter, captured by reference, goes out of scope.
        StepSeconds(2.1f);
        return paid;
    }
};

TEST_F(AdManagerTest, FreeCoinWaitsSixtySecondsAfterItsReward) {
    auto& m = StartManager({AdType::Dummy});
    auto* dummy = Service<DummyAdService>(0);
    ASSERT_NE(dummy, nullptr);
    ASSERT_EQ(Reward(m, AdFeatureType::FreeCoin), 1);
    // The recorded time is still kStartSeconds after the steps, so the checks below can count from
    // that exact value.
    EXPECT_EQ(m.LastAdShowTime(AdFeatureType::FreeCoin), kStartSeconds);

    // With 59 of the 60 seconds gone, one second is left, hence "wait 1s".
    SetNow(kStartSeconds + 59);
    int paid = 0;
    m.ShowAd(AdFeatureType::FreeCoin, [&] { ++paid; });
    EXPECT_EQ(toasts, std::vector<std::string>{"wait 1s"});
    EXPECT_EQ(dummy->State(), AdState::Loaded) << "no advert during the cool-down";

    // The limit is inclusive: at exactly 60 seconds the feature may be shown again.
    SetNow(kStartSeconds + 60);
    m.ShowAd(AdFeatureType::FreeCoin, [&] { ++paid; });
    EXPECT_EQ(dummy->State(), AdState::Showing);
    StepSeconds(2.1f);
    EXPECT_EQ(paid, 1);
    // The second reward moves the recorded time forward, which starts a new cool-down from there.
    EXPECT_EQ(m.LastAdShowTime(AdFeatureType::FreeCoin), kStartSeconds + 60);
}

TEST_F(AdManagerTest, TheWaitToastSplitsMinutesAndSecondsWithoutHours) {
    struct Case {
        AdFeatureType feature;
        // Seconds between the recorded reward and the show request.
        std::int64_t elapsed;
        const char* toast;
    };
    // The toast shows the delay less the elapsed time. For FreeHeart, 43200 - 3599 elapsed leaves
    // 3599 s, which is 59 * 60 + 59. With nothing elapsed the full 43200 s reads as 720m, because
    // hours are not split off. At 60 s left the minutes still appear as "1m 0s"; at 59 s they are
    // dropped.
    const Case cases[] = {
        {AdFeatureType::FreeHeart, 43200 - 3599, "wait 59m 59s"},
        {AdFeatureType::FreeHeart, 43200 - 60, "wait 1m 0s"},
        {AdFeatureType::FreeHeart, 43200 - 59, "wait 59s"},
        {AdFeatureType::FreeHeart, 0, "wait 720m 0s"},
        {AdFeatureType::FreeGem, 0, "wait 3m 0s"},
        {AdFeatureType::PeekReward, 3, "wait 7s"},
    };
    auto& m = StartManager({AdType::Dummy});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        toasts.clear();
        // One manager serves all rows, so the clock goes back to the start before the next reward
        // is recorded.
        SetNow(kStartSeconds);
        // Calling the callback directly records a reward at the current time without playing an
        // advert.
        m.OnAdSuccessCallback(c.feature);
        SetNow(kStartSeconds + c.elapsed);
        EXPECT_FALSE(m.CanShowAd(c.feature));
        m.ShowAd(c.feature, [] { FAIL() << "no reward during the cool-down"; });
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    }
}

TEST_F(AdManagerTest, DefaultIsNeverHeldBack) {
    auto& m = StartManager({AdType::Dummy});
    // A reward has just been paid, yet Default has no delay, so the next show goes through at
    // once.
    ASSERT_EQ(Reward(m, AdFeatureType::Default), 1);
    EXPECT_TRUE(m.CanShowAd(AdFeatureType::Default));
    EXPECT_EQ(m.GetRemainingDelayTime(AdFeatureType::Default), 0.0f);
    int paid = 0;
    m.ShowAd([&] { ++paid; });  // the feature-less form
    StepSeconds(2.1f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(AdManagerTest, NoReadyServiceGivesTheToastAndRecordsNothing) {
    // An empty list gives no service at all; the second list gives a video service that has had no
    // step in which to load. Both must end in the same toast.
    for (auto types : {std::vector<AdType>{}, std::vector<AdType>{AdType::OtherNetwork, AdType::VideoNetwork}}) {
        toasts.clear();
        auto& m = StartManager(types);
        m.ShowAd(AdFeatureType::FreeCoin, [] { FAIL() << "no advert, no reward"; });
        // Gives a wrongly accepted request a few frames in which its reward would fail the test.
        Step(3);
        EXPECT_EQ(toasts, std::vector<std::string>{"no ad"});
        EXPECT_TRUE(m.LastAdShowTimes().empty());
        // A refused request must not write the key, or a later start would read a cool-down nobody
        // earned.
        EXPECT_FALSE(Settings::HasKey(AdManager::LAST_AD_TIMES_KEY));
        // The old manager goes, with one step after it, before the next pass starts another.
        engine::GameObject::Destroy(manager->GetGameObject().Self());
        Step();
    }
}

TEST_F(AdManagerTest, EachEnabledNetworkGetsOneServiceInOrderOfFirstMention) {
    // Four mentions give two services: the second Mediation is a repeat, and OtherNetwork brings
    // no service of its own.
    auto& m = StartManager({AdType::Mediation, AdType::VideoNetwork, AdType::Mediation, AdType::OtherNetwork});
    EXPECT_TRUE(m.IsInitialized);
    ASSERT_EQ(m.AdServices().size(), 2u);
    EXPECT_NE(Service<MediationAdService>(0), nullptr);
    EXPECT_NE(Service<VideoAdService>(1), nullptr);
}

TEST_F(AdManagerTest, TheFirstReadyServiceShowsEveryTime) {
    auto& video = engine::ads::VideoAdNetwork::Get();
    auto& mediation = engine::ads::MediationAdNetwork::Get();
    // Mediation needs three loads, one at the start and one after each of the two shows, so both
    // networks get three.
    for (int i = 0; i < 3; ++i) {
        video.ScriptLoad(engine::ads::VideoLoadOutcome::Loaded());
        mediation.ScriptLoad(engine::ads::MediationLoadOutcome::Loaded());
    }
    video.ScriptInit(engine::ads::VideoInitOutcome::Complete());
    mediation.ScriptInit(engine::ads::MediationInitOutcome::Complete());
    auto& m = StartManager({AdType::Mediation, AdType::VideoNetwork});
    Step(3);
    ASSERT_TRUE(Service<MediationAdService>(0)->IsAdReady());
    // The video service must be ready too, otherwise its zero shows below would prove nothing
    // about priority.
    ASSERT_TRUE(Service<VideoAdService>(1)->IsAdReady());

    int paid = 0;
    for (int round = 0; round < 2; ++round) {
        mediation.ScriptShow(engine::ads::MediationShowOutcome::Completed());
        m.ShowAd(AdFeatureType::Default, [&] { ++paid; });
        // The loop takes up to 3 s to notice that the view is over; 3.5 s leaves room for the new
        // load.
        StepSeconds(3.5f);  // the view ends, the loop loads the next advert
        ASSERT_TRUE(Service<MediationAdService>(0)->IsAdReady());
    }
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(mediation.Calls().Count("Show"), 2);
    EXPECT_EQ(video.Calls().Count("Show"), 0);
}

TEST_F(AdManagerTest, BothNetworkLoadLoopsKeepRunningAndStopLoadingAdsEndsBoth) {
    auto& video = engine::ads::VideoAdNetwork::Get();
    auto& mediation = engine::ads::MediationAdNetwork::Get();
    // Unscripted loads fail (no fill): both loops retry every 5 s.
    engine::ads::VideoAdConfig noFill = video.Config();
    // The copy of the current configuration changes in the fill rate alone; zero makes the
    // unscripted loads fail.
    noFill.fillRate = 0;
    video.Configure(noFill);
    engine::ads::MediationAdConfig noFillM = mediation.Config();
    noFillM.fillRate = 0;
    mediation.Configure(noFillM);
    video.ScriptInit(engine::ads::VideoInitOutcome::Complete());
    mediation.ScriptInit(engine::ads::MediationInitOutcome::Complete());
    // No count is given, because the number of failures depends on how many retries fit into the
    // stepped time.
    testsupport::ExpectLog expectNoFill(engine::LogLevel::Error, "Reward video ad load failed: code 3: No fill");
    auto& m = StartManager({AdType::VideoNetwork, AdType::Mediation});
    Step(2);
    // A failure is noticed within 3 s and followed by a 5 s wait, so retries are at most about 8 s
    // apart: loads near 0, 8 and 16 s give at least three.
    StepSeconds(20);
    // Taken before the stop, so that the same 20 s afterwards must add nothing to either count.
    const int videoLoads = video.Calls().Count("Load");
    const int mediationLoads = mediation.Calls().Count("Load");
    EXPECT_GE(videoLoads, 3);
    EXPECT_GE(mediationLoads, 3);

    m.StopLoadingAds();
    StepSeconds(20);
    EXPECT_EQ(video.Calls().Count("Load"), videoLoads);
    EXPECT_EQ(mediation.Calls().Count("Load"), mediationLoads);
}

TEST_F(AdManagerTest, StoredTimesDropUnknownNamesAndClampTheFuture) {
    // Written before the manager starts, because the stored times are read at start-up.
    Settings::SetString(AdManager::LAST_AD_TIMES_KEY, R"({"Bogus":5,"FreeGem":9999999999,"PeekReward":1600000000})");
    auto& m = StartManager({AdType::Dummy});
    using Entry = std::pair<AdFeatureType, std::int64_t>;
    // The unknown name is gone, the time in the future is pulled back to the present, and the past
    // time is kept. The order follows the stored text.
    EXPECT_EQ(m.LastAdShowTimes(),
              (std::vector<Entry>{{AdFeatureType::FreeGem, kStartSeconds}, {AdFeatureType::PeekReward, 1600000000}}));
    // The clamped time holds the feature back its full delay from start-up, no longer.
    EXPECT_EQ(m.GetRemainingDelayTime(AdFeatureType::FreeGem), 180.0f);

    SetNow(kStartSeconds + 5);
    m.OnAdSuccessCallback(AdFeatureType::FreeCoin);
    // Recording a reward rewrites the whole text, so the dropped name and the unclamped time leave
    // the storage too. A new feature is appended at the end.
    EXPECT_EQ(Settings::GetString(AdManager::LAST_AD_TIMES_KEY),
              R"({"FreeGem":1700000000,"PeekReward":1600000000,"FreeCoin":1700000005})");
    EXPECT_TRUE(log.Contains(R"(저장된 광고 시간: {"FreeGem":1700000000,"PeekReward":1600000000,"FreeCoin":1700000005})"));
    EXPECT_TRUE(log.Contains("광고 시청 완료: FreeCoin, 저장된 시간: 1700000005"));

    // A second reward of a recorded feature keeps its place.
    m.OnAdSuccessCallback(AdFeatureType::FreeGem);
    EXPECT_EQ(Settings::GetString(AdManager::LAST_AD_TIMES_KEY),
              R"({"FreeGem":1700000005,"PeekReward":1600000000,"FreeCoin":1700000005})");
}

TEST_F(AdManagerTest, MalformedStoredTimesCountAsEmptyAndTheServicesStillStart) {
    struct Case {
        const char* text;
        // Whether the text counts as damaged; the three plain forms of "nothing stored" stay
        // silent.
        bool warns;
    };
    // One bad value discards the whole object: in the last row FreeCoin is a proper integer, yet
    // the null beside it leaves no times at all. The value 18446744073709551615 is a whole number
    // but exceeds a signed 64-bit integer.
    const Case cases[] = {
        {"", false},
        {"null", false},
        {"{}", false},
        {"not json", true},
        {"[1,2]", true},
        {"42", true},
        {R"({"FreeCoin":"soon"})", true},
        {R"({"FreeCoin":1.5})", true},
        {R"({"FreeCoin":18446744073709551615})", true},
        {R"({"FreeCoin":1,"FreeGem":null})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Warnings from the previous row would otherwise count towards this one.
        log.Clear();
        // Declared before the manager starts, since the warning comes while the stored text is
        // read.
        testsupport::ExpectLog expectMalformed(engine::LogLevel::Warning, "Stored advert times are not a JSON object of names to integers; using {}", c.warns ? 1u : 0u);
        Settings::SetString(AdManager::LAST_AD_TIMES_KEY, c.text);
        auto& m = StartManager({AdType::Dummy});
        EXPECT_TRUE(m.LastAdShowTimes().empty());
        EXPECT_EQ(m.AdServices().size(), 1u);
        EXPECT_TRUE(m.IsInitialized);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns);
        engine::GameObject::Destroy(manager->GetGameObject().Self());
        Step();
    }
}

TEST_F(AdManagerTest, AViewWithoutRewardLeavesTheCoolDownAlone) {
    auto& video = engine::ads::VideoAdNetwork::Get();
    video.ScriptInit(engine::ads::VideoInitOutcome::Complete());
    video.ScriptLoad(engine::ads::VideoLoadOutcome::Loaded());
    auto& m = StartManager({AdType::VideoNetwork});
    Step(3);
    // Scripted before the request, so that this view ends as skipped.
    video.ScriptShow(engine::ads::VideoShowOutcome::Skipped());
    m.ShowAd(AdFeatureType::FreeCoin, [] { FAIL() << "a skipped view pays nothing"; });
    Step(3);
    EXPECT_EQ(toasts, std::vector<std::string>{"invalid view"});
    // No time is recorded at all, so the feature can be tried again at once.
    EXPECT_FALSE(m.LastAdShowTime(AdFeatureType::FreeCoin).has_value());
    EXPECT_TRUE(m.CanShowAd(AdFeatureType::FreeCoin));
}

}  // namespace
