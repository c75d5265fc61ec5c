#pragma once
#include <functional>
#include <string>

#include "engine/ads/VideoAdTypes.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/online/ads/AdState.h"
#include "game/online/ads/IAdService.h"

namespace Parvell::Core::Ads {

// Rewarded adverts of the video-ad network: initialises the network, keeps one advert of its ad
// unit loaded with a retrying load loop, and pays the reward only for a view the network reports
// completed.
class VideoAdService : public IAdService,
                       public engine::ads::IVideoAdsInitializationListener,
                       public engine::ads::IVideoAdsLoadListener,
                       public engine::ads::IVideoAdsShowListener {
public:
    // Settings key of the network's game id, and the id used when it is not set.
    static constexpr const char* GAME_ID_KEY = "VideoAdGameId";
    static constexpr const char* DEFAULT_GAME_ID = "5638417";
    // Registry name of the load loop, apart from the mediation service's loop.
    static constexpr const char* LOAD_ROUTINE_NAME = "VideoAdService.LoadAd";

    // The load loop runs under `owner` (AdManager).
    explicit VideoAdService(engine::Ref<engine::Component> owner);

    bool IsAdReady() const override { return _adState == AdState::Loaded; }
    IAdService& Init(bool IsRemoveAd) override;
    void ShowAd(std::function<void()> onAdSuccess) override;
    void StopLoadingAds() override;

    void InitializeAds(bool isRemoveAd);
    // Replaces the reward callback of the current show.
    void ChangeOnAdSuccess(std::function<void()> onAdSuccess) { _onAdSuccess = std::move(onAdSuccess); }
    // The load loop: loads when idle, retries 5 s after a failure, looks again every 3 s.
    engine::Routine LoadAd();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::ads::VideoInitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, engine::ads::VideoLoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, engine::ads::VideoShowError error, const std::string& message) override;
    void OnShowStart(const std::string& adUnitId) override;
    void OnShowClick(const std::string& adUnitId) override;
    void OnShowComplete(const std::string& adUnitId, engine::ads::VideoShowCompletion completion) override;

    AdState State() const { return _adState; }
    const std::string& GameId() const { return _androidGameId; }
    const std::string& AdUnitId() const { return _adUnitId; }
    const engine::RoutineHandle& LoadRoutine() const { return _loadRoutine; }

private:
    bool _testMode = true;
    std::string _androidGameId;
    std::string _adUnitId = "Rewarded_Android";
    AdState _adState = AdState::None;
    std::function<void()> _onAdSuccess;
    engine::RoutineHandle _loadRoutine;
    engine::Ref<engine::Component> _owner;
};

}  // namespace Parvell::Core::Ads
