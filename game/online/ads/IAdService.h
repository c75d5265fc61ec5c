#pragma once
#include <functional>

namespace Parvell::Core::Ads {

// One source of rewarded video adverts, owned by AdManager for the whole run.
class IAdService {
public:
    virtual ~IAdService() = default;

    // An advert is loaded and can be shown now.
    virtual bool IsAdReady() const = 0;
    // Starts the service; returns the service itself.
    virtual IAdService& Init(bool IsRemoveAd) = 0;
    // Shows an advert; onAdSuccess runs once the view has completed.
    virtual void ShowAd(std::function<void()> onAdSuccess) = 0;
    // Stops the load loop.
    virtual void StopLoadingAds() = 0;
};

}  // namespace Parvell::Core::Ads
