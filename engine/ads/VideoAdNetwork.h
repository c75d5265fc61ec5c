#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/ads/VideoAdOutcomes.h"
#include "engine/ads/VideoAdTypes.h"

namespace engine::ads {

// The simulated video-ad network SDK, scripted as every simulated network is
// (ScriptedAdNetwork): callbacks reach their listeners on the main thread and are dropped when
// the listener has been destroyed meanwhile.
class VideoAdNetwork : public ScriptedAdNetwork<VideoAdConfig, VideoInitOutcome, VideoLoadOutcome, VideoShowOutcome> {
public:
    // The process-wide network.
    static VideoAdNetwork& Get();

    // Forgets all state, scripts, records and pending answers and takes the configuration.
    void Reset(VideoAdConfig config = {});
    void Configure(VideoAdConfig config);
    // True while an advert of the unit is loaded and not yet shown.
    bool HasLoaded(const std::string& adUnitId) const { return loaded_.count(adUnitId) > 0; }

    // --- SDK operations ---
    bool IsInitialized();
    bool IsSupported();
    void Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener& listener);
    void Load(const std::string& adUnitId, IVideoAdsLoadListener& listener);
    void Show(const std::string& adUnitId, IVideoAdsShowListener& listener);

private:
    void Finish(IVideoAdsShowListener& listener, const std::string& shownUnit, const VideoShowOutcome& outcome);

    std::set<std::string> loaded_;
    bool initialized_ = false;
};

}  // namespace engine::ads
