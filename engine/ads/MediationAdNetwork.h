#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/ads/AdCallRecord.h"
#include "engine/ads/AdDispatch.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdListener.h"
#include "engine/ads/MediationAdOutcomes.h"

namespace engine::ads {

class MediationAdNetwork;

// The mediation network's reward video for one placement. Its events are raised on the main
// thread; answers still due when it is destroyed are dropped.
class RewardVideoAd : public AdListener {
public:
    ~RewardVideoAd() override = default;
    RewardVideoAd(const RewardVideoAd&) = delete;
    RewardVideoAd& operator=(const RewardVideoAd&) = delete;

    const std::string& PlacementId() const { return placementId_; }

    void Load();
    bool IsLoaded();
    void Show();

    AdEvent<> Loaded;
    AdEvent<const MediationError&> LoadFailed;
    AdEvent<int, bool> Completed;  // reward amount, whether the view was completed
    AdEvent<> Opened;
    AdEvent<const MediationError&> OpenFailed;
    AdEvent<> Closed;
    AdEvent<> Clicked;

private:
    friend class MediationAdNetwork;
    RewardVideoAd(MediationAdNetwork& network, std::string placementId)
        : network_(network), placementId_(std::move(placementId)) {}

    MediationAdNetwork& network_;  // process-wide, outlives every ad
    std::string placementId_;
    bool loaded_ = false;
    std::uint64_t generation_ = 0;  // the network's reset count when it was created
};

// The simulated mediation advert SDK: initialisation, the user id and reward videos. Answers
// come from the scripted queues first (tests) and from the configuration otherwise (play);
// every call is recorded; events reach the game on the main thread on a later frame, or inside
// the call with inline delivery.
class MediationAdNetwork {
public:
    static MediationAdNetwork& Get();

    void Reset(MediationAdConfig config = {});
    void Configure(MediationAdConfig config);
    const MediationAdConfig& Config() const { return config_; }
    void SetInlineDelivery(bool inlineDelivery) { dispatch_.SetInline(inlineDelivery); }

    void ScriptInit(MediationInitOutcome outcome) { initScript_.push_back(outcome); }
    void ScriptLoad(MediationLoadOutcome outcome) { loadScript_.push_back(std::move(outcome)); }
    void ScriptShow(MediationShowOutcome outcome) { showScript_.push_back(outcome); }
    const AdCallRecord& Calls() const { return calls_; }
    AdCallRecord& Calls() { return calls_; }
    std::size_t PendingAnswers() const { return dispatch_.Pending(); }
    bool IsInitialized() const { return initialized_; }
    const std::string& UserId() const { return userId_; }

    // --- SDK operations ---
    // The callback runs once, when the network has started.
    void Initialize(std::function<void()> onComplete);
    void SetUserId(const std::string& userId);
    std::unique_ptr<RewardVideoAd> CreateRewardVideoAd(const std::string& placementId);

private:
    friend class RewardVideoAd;
    void Load(RewardVideoAd& ad);
    bool IsLoaded(RewardVideoAd& ad);
    void Show(RewardVideoAd& ad);
    template <class F>
    void Deliver(float delay, RewardVideoAd& ad, F call);
    void Finish(RewardVideoAd& ad, int rewardAmount, bool completed, float delay);
    bool Roll(float share);

    MediationAdConfig config_;
    AdDispatch dispatch_;
    AdCallRecord calls_;
    std::deque<MediationInitOutcome> initScript_;
    std::deque<MediationLoadOutcome> loadScript_;
    std::deque<MediationShowOutcome> showScript_;
    bool initialized_ = false;
    std::string userId_;
    std::uint64_t generation_ = 0;
    std::mt19937 random_;
};

}  // namespace engine::ads
