/*
 * Drives the video advert network through initialising, loading and showing, and checks which
 * listener callbacks come, with what arguments and in which frame. A recorder implements all three
 * listener interfaces and keeps each callback as text, so one list comparison covers order and
 * content. Answers come from an outcome scripted just before the call or, without a script, from
 * the configuration, and they are delivered while the engine steps unless inline delivery is on.
 * The network is one object shared by the tests, so it is reset around each of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/VideoAdNetwork.h"
#include "engine/loop/Engine.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Writes every callback it gets as one line of text.
struct Recorder : IVideoAdsInitializationListener, IVideoAdsLoadListener, IVideoAdsShowListener {
    std::vector<std::string> events;
    void OnInitializationComplete() override { events.push_back("InitComplete"); }
    void OnInitializationFailed(VideoInitError e, const std::string& m) override {
        events.push_back(std::string("InitFailed ") + Name(e) + " " + m);
    }
    void OnAdLoaded(const std::string& u) override { events.push_back("Loaded " + u); }
    void OnAdFailedToLoad(const std::string& u, VideoLoadError e, const std::string& m) override {
        events.push_back("LoadFailed " + u + " " + Name(e) + " " + m);
    }
    void OnShowFailure(const std::string& u, VideoShowError e, const std::string& m) override {
        events.push_back("ShowFailure " + u + " " + Name(e) + " " + m);
    }
    void OnShowStart(const std::string& u) override { events.push_back("ShowStart " + u); }
    void OnShowClick(const std::string& u) override { events.push_back("ShowClick " + u); }
    void OnShowComplete(const std::string& u, VideoShowCompletion c) override {
        events.push_back("ShowComplete " + u + " " + Name(c));
    }
};

class VideoAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { net.Reset(); }
    void TearDown() override { net.Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0f / 60);
    }
    // Initialises through a script so loads and shows have a started network.
    void Start() {
        net.ScriptInit(VideoInitOutcome::Complete());
        net.Initialize("game", true, rec);
        Step();
        // The completion arrives only during the step, so the list is cleared after it; cleared
        // earlier, InitComplete would lead the test's own events.
        rec.events.clear();
    }

    Engine eng{EngineOptions{}};
    VideoAdNetwork& net = VideoAdNetwork::Get();
    Recorder rec;
};

TEST_F(VideoAdNetworkTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
    net.ScriptInit(VideoInitOutcome::Complete());
    net.Initialize("game", true, rec);
    EXPECT_TRUE(rec.events.empty());
    // The flag changes with the answer, not with the call.
    EXPECT_FALSE(net.IsInitialized());
    Step();
    EXPECT_EQ(rec.events, std::vector<std::string>{"InitComplete"});
    EXPECT_TRUE(net.IsInitialized());
}

TEST_F(VideoAdNetworkTest, InlineDeliveryAnswersInsideTheCall) {
    net.SetInlineDelivery(true);
    net.ScriptInit(VideoInitOutcome::Fail(VideoInitError::InvalidArgument, "bad id"));
    net.Initialize("game", false, rec);
    // No step runs here: the answer is in the list as soon as Initialize returns.
    EXPECT_EQ(rec.events, std::vector<std::string>{"InitFailed InvalidArgument bad id"});
}

TEST_F(VideoAdNetworkTest, ScriptedOutcomesGiveEachCallback) {
    struct Case {
        const char* name;
        std::function<void(VideoAdNetwork&, Recorder&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"init never answers",
         [](auto& n, auto& r) { n.ScriptInit(VideoInitOutcome::NoAnswer()); n.Initialize("g", true, r); },
         {}},
        {"load for the unit",
         [](auto& n, auto& r) { n.ScriptLoad(VideoLoadOutcome::Loaded()); n.Load("U", r); },
         {"Loaded U"}},
        {"load for another unit",
         [](auto& n, auto& r) { n.ScriptLoad(VideoLoadOutcome::LoadedOtherUnit("X")); n.Load("U", r); },
         {"Loaded X"}},
        {"load failed",
         [](auto& n, auto& r) { n.ScriptLoad(VideoLoadOutcome::Fail(VideoLoadError::NoFill, "empty")); n.Load("U", r); },
         {"LoadFailed U NoFill empty"}},
        {"load never answers",
         [](auto& n, auto& r) { n.ScriptLoad(VideoLoadOutcome::NoAnswer()); n.Load("U", r); },
         {}},
        {"show completed",
         [](auto& n, auto& r) { n.ScriptShow(VideoShowOutcome::Completed()); n.Show("U", r); },
         {"ShowStart U", "ShowComplete U Completed"}},
        {"show skipped",
         [](auto& n, auto& r) { n.ScriptShow(VideoShowOutcome::Skipped()); n.Show("U", r); },
         {"ShowStart U", "ShowComplete U Skipped"}},
        {"show neither",
         [](auto& n, auto& r) { n.ScriptShow(VideoShowOutcome::Neither()); n.Show("U", r); },
         {"ShowStart U", "ShowComplete U Unknown"}},
        {"show for another unit",
         [](auto& n, auto& r) { n.ScriptShow(VideoShowOutcome::ForOtherUnit("X")); n.Show("U", r); },
         {"ShowStart U", "ShowComplete X Completed"}},
        {"show failure",
         [](auto& n, auto& r) { n.ScriptShow(VideoShowOutcome::Fail(VideoShowError::NoConnection, "offline")); n.Show("U", r); },
         {"ShowFailure U NoConnection offline"}},
    };
    // Each case starts from a reset network and its own recorder, so no script or answer carries
    // over. The load and show cases do not initialise the network first: a scripted outcome is
    // answered regardless.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.Reset();
        Recorder r;
        c.act(net, r);
        EXPECT_TRUE(r.events.empty()) << "answered inside the call";
        Step(3);
        // In the case of a show for another unit, ShowStart still names the requested unit and
        // only the completion names X.
        EXPECT_EQ(r.events, c.expected);
        // This also holds for NoAnswer: such a call leaves nothing waiting in the queue.
        EXPECT_EQ(net.PendingAnswers(), 0u);
    }
}

TEST_F(VideoAdNetworkTest, UnscriptedPlayFollowsTheConfiguration) {
    VideoAdConfig config;
    config.initLatency = 0;
    config.loadLatency = 0;
    config.overlay = false;
    // With zero latency one step is enough for each answer, and without the overlay a show starts
    // and completes in the same step.
    net.Reset(config);

    net.Load("U", rec);  // before initialisation
    Step();
    EXPECT_EQ(rec.events.back(), "LoadFailed U NotInitialized the network is not initialised");

    net.Initialize("g", true, rec);
    Step();
    net.Show("U", rec);  // nothing loaded yet
    Step();
    EXPECT_EQ(rec.events.back(), "ShowFailure U NotReady no advert loaded for the unit");

    net.Load("U", rec);
    Step();
    EXPECT_TRUE(net.HasLoaded("U"));
    net.Show("U", rec);
    Step();
    EXPECT_EQ(rec.events.back(), "ShowComplete U Completed");
    EXPECT_FALSE(net.HasLoaded("U")) << "a shown advert is used up";

    config.fillRate = 0;
    // Reset takes the started state from the configuration, so the load below passes the
    // initialisation check without an Initialize call and fails on the fill rate instead.
    config.initialized = true;
    net.Reset(config);
    net.Load("U", rec);
    Step();
    EXPECT_EQ(rec.events.back(), "LoadFailed U NoFill no advert to fill the unit");
}

TEST_F(VideoAdNetworkTest, LatencyHoldsTheAnswerBackForThatManyFramesOfRealTime) {
    VideoAdConfig config;
    config.initialized = true;
    config.loadLatency = 0.5f;
    net.Reset(config);
    net.Load("U", rec);
    // These 20 steps are about 0.33 s, so the answer still waits; 35 in all are about 0.58 s, past
    // the 0.5 s latency.
    Step(20);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(net.PendingAnswers(), 1u);
    Step(15);
    EXPECT_EQ(rec.events, std::vector<std::string>{"Loaded U"});
}

TEST_F(VideoAdNetworkTest, AnswersForADestroyedListenerOrAfterResetAreDropped) {
    // Held by pointer so that it can go away between the call and the step that would answer it.
    auto gone = std::make_unique<Recorder>();
    net.ScriptLoad(VideoLoadOutcome::Loaded());
    net.Load("U", *gone);
    gone.reset();
    Step();  // must not call into the destroyed listener

    net.ScriptLoad(VideoLoadOutcome::Loaded());
    net.Load("U", rec);
    // Here the listener lives on, so the empty list shows that Reset itself dropped the answer.
    net.Reset();
    Step();
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(net.PendingAnswers(), 0u);
}

TEST_F(VideoAdNetworkTest, RecordsEveryCallWithItsArguments) {
    net.IsInitialized();
    net.IsSupported();
    net.Initialize("4567890", true, rec);
    net.Load("Rewarded_Android", rec);
    // Plain queries are recorded as well, in call order. The listener is not among the recorded
    // arguments, and the bool is stored as the text true.
    EXPECT_EQ(net.Calls().Names(), (std::vector<std::string>{"IsInitialized", "IsSupported", "Initialize", "Load"}));
    ASSERT_NE(net.Calls().Last("Initialize"), nullptr);
    EXPECT_EQ(net.Calls().Last("Initialize")->args, (std::vector<std::string>{"4567890", "true"}));
    EXPECT_EQ(net.Calls().Last("Load")->args, std::vector<std::string>{"Rewarded_Android"});
}

TEST_F(VideoAdNetworkTest, SupportAndEarlierInitialisationComeFromTheConfiguration) {
    VideoAdConfig config;
    config.supported = false;
    config.initialized = true;
    net.Reset(config);
    EXPECT_FALSE(net.IsSupported());
    EXPECT_TRUE(net.IsInitialized());
}

TEST_F(VideoAdNetworkTest, TheOverlayDecidesTheCompletionAndBlocksASecondShow) {
    Start();
    net.ScriptShow(VideoShowOutcome::Overlay(1.0f));
    net.Show("U", rec);
    // The overlay is up as soon as Show returns, before any step.
    EXPECT_TRUE(AdOverlay::IsShowing());
    net.ScriptShow(VideoShowOutcome::Completed());
    net.Show("U", rec);  // one advert at a time, whatever is scripted
    Step(2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ShowStart U", "ShowFailure U AlreadyShowing an advert is already showing"}));
    // With the two steps above this makes 72, or 1.2 s, past the 1 s countdown. One more step
    // follows the overlay check because the completion can reach the listener a frame after the
    // overlay has gone.
    Step(70);
    EXPECT_FALSE(AdOverlay::IsShowing());
    Step();
    EXPECT_EQ(rec.events.back(), "ShowComplete U Completed");

    rec.events.clear();
    net.ScriptShow(VideoShowOutcome::Overlay(5.0f));
    net.Show("U", rec);
    Step();
    AdOverlay::Close();  // closing early is a skip
    Step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ShowStart U", "ShowComplete U Skipped"}));
}

TEST_F(VideoAdNetworkTest, TheCompletionReachesTheListenerOnTheFrameAfterTheCountdownEnds) {
    Start();
    net.ScriptShow(VideoShowOutcome::Overlay(0.51f));
    net.Show("U", rec);
    int overlayEndedIn = 0, completeIn = 0;
    for (int step = 1; step <= 60 && completeIn == 0; ++step) {
        Step();
        // Only the first step without the overlay is kept; the loop goes on until the completion
        // arrives.
        if (!overlayEndedIn && !AdOverlay::IsShowing()) overlayEndedIn = step;
        // Calling back() on an empty vector is undefined, so emptiness is tested first.
        if (!rec.events.empty() && rec.events.back() == "ShowComplete U Completed") completeIn = step;
    }
    // Show is called between frames, so 0.51 s takes steps 1 to 31 (30 steps are 0.5 s, 31 are
    // about 0.517 s); the network passes the result on in step 32.
    EXPECT_EQ(overlayEndedIn, 31);
    EXPECT_EQ(completeIn, 32);
}

}  // namespace
