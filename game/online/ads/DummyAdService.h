#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Trackable.h"
#include "engine/routine/Routine.h"
#include "game/online/ads/AdState.h"
#include "game/online/ads/IAdService.h"

namespace Parvell::Core::Ads {

// A simulated advert for builds without a network: always ready; a show puts the loading
// overlay up for 2 s and then pays the reward.
class DummyAdService : public IAdService, public engine::Trackable {
public:
    bool IsAdReady() const override { return _adState == AdState::Loaded; }
    IAdService& Init(bool IsRemoveAd) override;
    void ShowAd(std::function<void()> onAdSuccess) override;
    void StopLoadingAds() override;

    // The simulated advert.
    engine::Routine ShowDummyAd();

    AdState State() const { return _adState; }

private:
    void DebugLog(const std::string& text) const;

    AdState _adState = AdState::Loaded;
    std::function<void()> _onAdSuccess;
    bool _isDebugLog = true;
};

}  // namespace Parvell::Core::Ads
