/*
 * Exercises the rewarded adverts of the mediation network: the tests script or configure an
 * answer, make the call, step the engine and compare the events that arrived. The fixture turns
 * the ad's four events into strings in one list, so their order and arguments are checked
 * together. The network is a single shared object, so it is reset before and after each test, and
 * the ad is created only after the first of these resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MediationAdNetwork.h"
#include "engine/loop/Engine.h"

using namespace engine;
using namespace engine::ads;

namespace {

class MediationAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        net.Reset();
        ad = net.CreateRewardVideoAd("placement-1");
        ad->Loaded.Add([this] { events.push_back("Loaded"); });
        ad->LoadFailed.Add([this](const MediationError& e) { events.push_back("LoadFailed " + e.ToString()); });
        ad->Completed.Add([this](int amount, bool done) {
            events.push_back("Completed " + std::to_string(amount) + (done ? " true" : " false"));
        });
        ad->OpenFailed.Add([this](const MediationError& e) { events.push_back("OpenFailed " + e.ToString()); });
    }
    void TearDown() override { net.Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0f / 60);
    }

    Engine eng{EngineOptions{}};
    MediationAdNetwork& net = MediationAdNetwork::Get();
    std::unique_ptr<RewardVideoAd> ad;
    std::vector<std::string> events;
};

TEST_F(MediationAdNetworkTest, InitialisationCompletesOnALaterFrameOrNever) {
    int completed = 0;
    net.ScriptInit(MediationInitOutcome::Complete());
    net.Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(net.IsInitialized());

    net.Reset();
    net.ScriptInit(MediationInitOutcome::NoAnswer());
    net.Initialize([&] { ++completed; });
    Step(100);
    // Still 1 from the first half: about 1.7 s of frames brought no second callback.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(net.IsInitialized());
}

TEST_F(MediationAdNetworkTest, ScriptedLoadsAndShows) {
    struct Case {
        const char* name;
        std::vector<MediationLoadOutcome> loads;
        std::vector<MediationShowOutcome> shows;
        std::vector<std::string> expected;
        bool loadedAfter;
    };
    const std::vector<Case> cases = {
        {"loaded", {MediationLoadOutcome::Loaded()}, {}, {"Loaded"}, true},
        {"loaded but expired", {MediationLoadOutcome::LoadedButNotReady()}, {}, {"Loaded"}, false},
        {"load failed", {MediationLoadOutcome::Fail(3, "No fill")}, {}, {"LoadFailed code 3: No fill"}, false},
        {"load never answers", {MediationLoadOutcome::NoAnswer()}, {}, {}, false},
        {"completed", {MediationLoadOutcome::Loaded()}, {MediationShowOutcome::Completed(7)}, {"Loaded", "Completed 7 true"}, false},
        {"not completed", {MediationLoadOutcome::Loaded()}, {MediationShowOutcome::NotCompleted()}, {"Loaded", "Completed 0 false"}, false},
    };
    // The cases share one ad and no reset runs between them, so their order matters: the first
    // leaves the ad loaded, and the second must turn that off again. The network is not
    // initialised here; scripted answers arrive all the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        for (const auto& l : c.loads) {
            net.ScriptLoad(l);
            ad->Load();
        }
        Step();
        for (const auto& s : c.shows) {
            net.ScriptShow(s);
            ad->Show();
        }
        Step();
        EXPECT_EQ(events, c.expected);
        // True only for an ad that loaded, is ready and was not shown; a show uses the ad up
        // whether or not it was completed.
        EXPECT_EQ(ad->IsLoaded(), c.loadedAfter);
    }
}

TEST_F(MediationAdNetworkTest, ShowingWithNothingLoadedFailsToOpen) {
    ad->Show();
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"OpenFailed code 4: Ad not loaded"});
}

TEST_F(MediationAdNetworkTest, UnscriptedLoadsFollowTheConfiguration) {
    MediationAdConfig config;
    config.initLatency = 0;
    config.loadLatency = 0;
    config.overlay = false;
    config.fillRate = 0;
    net.Configure(config);
    ad->Load();  // before initialisation
    net.Initialize({});
    // One frame delivers the early load's failure and finishes the initialisation, so the next
    // load gets as far as the fill rate, which is 0.
    Step();
    ad->Load();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"LoadFailed code 1: SDK not initialized", "LoadFailed code 3: No fill"}));

    config.fillRate = 1;
    // Configure changes the settings but keeps the network initialised, so no second Initialize is
    // needed.
    net.Configure(config);
    events.clear();
    ad->Load();
    Step();
    ad->Show();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Completed 1 true"}));
}

TEST_F(MediationAdNetworkTest, EventsOfADestroyedAdAreDroppedAndCallsAreRecorded) {
    net.SetUserId("user-1");
    net.ScriptLoad(MediationLoadOutcome::Loaded());
    ad->Load();
    ad.reset();
    Step();  // must not reach the destroyed ad
    EXPECT_TRUE(events.empty());
    // CreateRewardVideoAd comes from SetUp, which makes the ad after the reset; script calls are
    // not recorded.
    EXPECT_EQ(net.Calls().Names(), (std::vector<std::string>{"CreateRewardVideoAd", "SetUserId", "Load"}));
    EXPECT_EQ(net.Calls().Last("CreateRewardVideoAd")->args, std::vector<std::string>{"placement-1"});
    EXPECT_EQ(net.UserId(), "user-1");
}

}  // namespace
