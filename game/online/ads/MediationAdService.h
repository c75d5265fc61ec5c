#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/MediationAdNetwork.h"
#include "engine/base/Ref.h"
#include "engine/base/Trackable.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/online/ads/AdState.h"
#include "game/online/ads/IAdService.h"

namespace Parvell::Core::Ads {

// Rewarded adverts of the mediation network's reward video: after the network has started it
// tags the player's id, creates the reward video and keeps it loaded with a retrying load loop;
// the reward is paid only for a view the network reports completed.
class MediationAdService : public IAdService, public engine::Trackable {
public:
    // Settings key of the reward video's placement id, and the id used when it is not set.
    static constexpr const char* PLACEMENT_ID_KEY = "MediationPlacementId";
    static constexpr const char* DEFAULT_PLACEMENT_ID = "rv-lumaro-main";
    // Registry name of the load loop, apart from the video service's loop.
    static constexpr const char* LOAD_ROUTINE_NAME = "MediationAdService.LoadAd";

    // The load loop runs under `owner` (AdManager).
    explicit MediationAdService(engine::Ref<engine::Component> owner);

    bool IsAdReady() const override { return _adState == AdState::Loaded; }
    IAdService& Init(bool IsRemoveAd) override;
    void ShowAd(std::function<void()> onAdSuccess) override;
    void StopLoadingAds() override;

    void CreateRewardVideoAd();
    // The load loop: loads when idle, retries 5 s after a failure, looks again every 3 s.
    engine::Routine LoadAd();
    void OnInitializationComplete();
    void OnLoaded();
    void OnLoadFailed(const engine::ads::MediationError& error);
    void OnCompleted(int rewardAmount, bool isCompleted);

    AdState State() const { return _adState; }
    const std::string& PlacementId() const { return _placementId; }
    const engine::RoutineHandle& LoadRoutine() const { return _loadRoutine; }

private:
    std::string _placementId;
    AdState _adState = AdState::None;
    std::function<void()> _onAdSuccess;
    std::unique_ptr<engine::ads::RewardVideoAd> _rewardVideoAd;
    engine::RoutineHandle _loadRoutine;
    engine::Ref<engine::Component> _owner;
};

}  // namespace Parvell::Core::Ads
