#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/ads/AdCallRecord.h"
#include "engine/ads/AdDispatch.h"
#include "engine/ads/VideoAdOutcomes.h"
#include "engine/ads/VideoAdTypes.h"

namespace engine::ads {

// The simulated video-ad network SDK. Answers come from the scripted queues first (tests) and
// from the configuration when a queue is empty (play). Every call is recorded. Callbacks reach
// their listeners on the main thread on a later frame, or inside the call with inline delivery,
// and are dropped when the listener has been destroyed meanwhile.
class VideoAdNetwork {
public:
    // The process-wide network.
    static VideoAdNetwork& Get();

    // Forgets all state, scripts, records and pending answers and takes the configuration.
    void Reset(VideoAdConfig config = {});
    void Configure(VideoAdConfig config);
    const VideoAdConfig& Config() const { return config_; }
    void SetInlineDelivery(bool inlineDelivery) { dispatch_.SetInline(inlineDelivery); }

    void ScriptInit(VideoInitOutcome outcome) { initScript_.push_back(std::move(outcome)); }
    void ScriptLoad(VideoLoadOutcome outcome) { loadScript_.push_back(std::move(outcome)); }
    void ScriptShow(VideoShowOutcome outcome) { showScript_.push_back(std::move(outcome)); }
    const AdCallRecord& Calls() const { return calls_; }
    AdCallRecord& Calls() { return calls_; }
    // Answers posted and not yet delivered.
    std::size_t PendingAnswers() const { return dispatch_.Pending(); }
    // True while an advert of the unit is loaded and not yet shown.
    bool HasLoaded(const std::string& adUnitId) const { return loaded_.count(adUnitId) > 0; }

    // --- SDK operations ---
    bool IsInitialized();
    bool IsSupported();
    void Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener& listener);
    void Load(const std::string& adUnitId, IVideoAdsLoadListener& listener);
    void Show(const std::string& adUnitId, IVideoAdsShowListener& listener);

private:
    template <class L, class F>
    void Deliver(float delay, L& listener, F call);
    bool Roll(float share);
    void Finish(IVideoAdsShowListener& listener, const std::string& shownUnit, const VideoShowOutcome& outcome);

    VideoAdConfig config_;
    AdDispatch dispatch_;
    AdCallRecord calls_;
    std::deque<VideoInitOutcome> initScript_;
    std::deque<VideoLoadOutcome> loadScript_;
    std::deque<VideoShowOutcome> showScript_;
    std::set<std::string> loaded_;
    bool initialized_ = false;
    std::mt19937 random_;
};

}  // namespace engine::ads
