#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/patterns/Singleton.h"
#include "game/online/ads/AdFeatureType.h"
#include "game/online/ads/AdType.h"
#include "game/online/ads/IAdService.h"

namespace Parvell::Core::Ads {

// The one entry point for rewarded video adverts: one service per enabled network, tried in
// order of preference, and a cool-down per feature counted from its last rewarded view. The
// last view times are kept in the settings store, so cool-downs survive a restart.
class AdManager : public Singleton<AdManager> {
public:
    static constexpr const char* LAST_AD_TIMES_KEY = "LastAdShowTimes";

    AdManager();

    // The networks to use, in order of preference: the value set on the scene object. Takes
    // effect at start-up only.
    void SetEnabledAdTypes(std::vector<AdType> types) { _enabledAdTypes = std::move(types); }
    const std::vector<AdType>& EnabledAdTypes() const { return _enabledAdTypes; }
    // The list the main scene enables: both networks, then the simulated advert.
    static std::vector<AdType> MainSceneAdTypes();
    // Puts an AdManager with that enabled list into the scene being built.
    static engine::Ref<AdManager> CreateInScene(std::vector<AdType> enabledAdTypes);

    bool IsRemoveAd() const { return false; }

    void LoadLastAdShowTimes();
    void SaveLastAdShowTimes();
    // Creates the services; ends within its first step.
    engine::Routine Init();

    // Shows an advert for the feature when its cool-down has passed; onAdSuccess runs only after
    // a completed view, and the feature's cool-down starts then.
    void ShowAd(AdFeatureType featureType, std::function<void()> onAdSuccess);
    void ShowAd(std::function<void()> onAdSuccess) { ShowAd(AdFeatureType::Default, std::move(onAdSuccess)); }
    bool CanShowAd(AdFeatureType featureType);
    // Seconds until the feature can show again (0 when it can now).
    float GetRemainingDelayTime(AdFeatureType featureType) const;
    void OnAdSuccessCallback(AdFeatureType featureType);
    void StopLoadingAds();

    const std::vector<std::unique_ptr<IAdService>>& AdServices() const { return _adServices; }
    // When each feature last paid a reward (seconds since 1970 UTC), in the order first recorded.
    const std::vector<std::pair<AdFeatureType, std::int64_t>>& LastAdShowTimes() const { return _lastAdShowTimes; }
    std::optional<std::int64_t> LastAdShowTime(AdFeatureType featureType) const;

protected:
    void Start() override;

private:
    static std::int64_t NowSeconds();

    std::vector<AdType> _enabledAdTypes;
    std::vector<std::unique_ptr<IAdService>> _adServices;
    std::map<AdFeatureType, float> _adDelays;
    std::vector<std::pair<AdFeatureType, std::int64_t>> _lastAdShowTimes;
};

}  // namespace Parvell::Core::Ads
