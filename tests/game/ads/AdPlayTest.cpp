/*
 * Plays adverts from start to finish with unscripted networks, stepping through loading and either
 * tapping the close button or waiting for the end. It checks that the reward, the toast and the
 * cool-down follow from how the view ended. Each test shows one advert closed early and then one
 * watched out, with a reload between them.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdOverlay.h"
#include "engine/core/Input.h"
#include "game/online/ads/MediationAdService.h"
#include "game/online/ads/VideoAdService.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace Parvell::Core::Ads;
namespace ads = engine::ads;

namespace {

// The networks as the game plays them: no scripts, the full-screen advert, real latencies.
class AdPlayTest : public ::testing::Test, public AdTest::AdFixture {
protected:
    // The networks are shared instances that outlive a test, so scripts and settings left by
    // others are cleared here. The fixture base is already constructed when this body runs.
    AdPlayTest() {
        ads::VideoAdNetwork::Get().Reset(ads::VideoAdConfig{});
        ads::MediationAdNetwork::Get().Reset(ads::MediationAdConfig{});
    }
    void TapClose() {
        // The button's place depends on the screen size, so it is worked out at the time of the
        // tap.
        const engine::Rect close = ads::AdOverlay::CloseButtonRect(static_cast<float>(eng.screen.width),
                                                                   static_cast<float>(eng.screen.height));
        engine::Input::InjectPointerDown(close.x + close.w / 2, close.y + close.h / 2);
        engine::Input::InjectPointerUp(close.x + close.w / 2, close.y + close.h / 2);
        // The injected press and release need frames to reach the overlay and for the result to
        // come back through the service.
        Step(3);
    }
};

TEST_F(AdPlayTest, ClosingTheAdvertEarlyIsASkipAndWatchingItOutPays) {
    auto& m = StartManager({AdType::VideoNetwork});
    // Leaves time for the latencies of both initialisation and the first load.
    StepSeconds(2);
    ASSERT_TRUE(Service<VideoAdService>(0)->IsAdReady());

    int rewards = 0;
    m.ShowAd(AdFeatureType::FreeCoin, [&] { ++rewards; });
    Step();
    EXPECT_TRUE(ads::AdOverlay::IsShowing());
    TapClose();
    EXPECT_FALSE(ads::AdOverlay::IsShowing());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"invalid view"});
    // Closing early starts no cool-down, which is what lets the same feature be shown again below.
    EXPECT_TRUE(m.CanShowAd(AdFeatureType::FreeCoin));

    // Covers the loop's wait of up to 3 s plus the load latency.
    StepSeconds(4.5f);  // the loop loads the next advert
    ASSERT_TRUE(Service<VideoAdService>(0)->IsAdReady());
    m.ShowAd(AdFeatureType::FreeCoin, [&] { ++rewards; });
    // Reads the length from the configuration, with 0.2 s on top for the frame in which the advert
    // ends.
    StepSeconds(ads::VideoAdNetwork::Get().Config().advertSeconds + 0.2f);
    EXPECT_FALSE(ads::AdOverlay::IsShowing());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(m.CanShowAd(AdFeatureType::FreeCoin));
}

TEST_F(AdPlayTest, TheMediationAdvertPaysOnlyWhenWatchedOut) {
    auto& m = StartManager({AdType::Mediation});
    StepSeconds(2);
    ASSERT_TRUE(Service<MediationAdService>(0)->IsAdReady());
    int rewards = 0;
    m.ShowAd(AdFeatureType::Default, [&] { ++rewards; });
    Step();
    ASSERT_TRUE(ads::AdOverlay::IsShowing());
    TapClose();
    EXPECT_EQ(rewards, 0);
    // The video service raises "invalid view" for an early close; the mediation service stays
    // silent.
    EXPECT_TRUE(toasts.empty());

    StepSeconds(4.5f);
    ASSERT_TRUE(Service<MediationAdService>(0)->IsAdReady());
    m.ShowAd(AdFeatureType::Default, [&] { ++rewards; });
    StepSeconds(ads::MediationAdNetwork::Get().Config().advertSeconds + 0.2f);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
