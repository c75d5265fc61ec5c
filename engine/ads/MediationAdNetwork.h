#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdListener.h"
#include "engine/ads/MediationAdOutcomes.h"
#include "engine/ads/ScriptedAdNetwork.h"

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

// The simulated mediation advert SDK: initialisation, the user id and reward videos, scripted as
// every simulated network is (ScriptedAdNetwork): events reach the game on the main thread.
class MediationAdNetwork
    : public ScriptedAdNetwork<MediationAdConfig, MediationInitOutcome, MediationLoadOutcome, MediationShowOutcome> {
public:
    static MediationAdNetwork& Get();

    // Forgets all state, scripts, records and pending answers and takes the configuration; ads
    // made before belong to the old session.
    void Reset(MediationAdConfig config = {});
    void Configure(MediationAdConfig config);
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
    void Finish(RewardVideoAd& ad, int rewardAmount, bool completed, float delay);

    bool initialized_ = false;
    std::string userId_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine::ads
