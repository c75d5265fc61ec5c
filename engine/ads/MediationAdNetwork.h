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

namespace engine::ads {

// An error of the mediation network; its text gives the code and the message.
struct MediationError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// What the mediation network answers to Initialize.
struct MediationInitOutcome {
    enum class Kind { Complete, NoAnswer };
    Kind kind = Kind::Complete;
    float delay = 0;  // seconds of real time before the answer (0 = the next frame)

    static MediationInitOutcome Complete() { return {}; }
    static MediationInitOutcome NoAnswer() { return {Kind::NoAnswer, 0}; }
};

// What a reward video answers to one Load call.
struct MediationLoadOutcome {
    enum class Kind { Loaded, Fail, NoAnswer };
    Kind kind = Kind::Loaded;
    bool readyAfterLoad = true;  // false: the loaded event comes, yet IsLoaded says false (expired)
    MediationError error;
    float delay = 0;

    static MediationLoadOutcome Loaded() { return {}; }
    static MediationLoadOutcome LoadedButNotReady() { return {Kind::Loaded, false, {}, 0}; }
    static MediationLoadOutcome Fail(int code, std::string message) {
        return {Kind::Fail, true, MediationError{code, std::move(message)}, 0};
    }
    static MediationLoadOutcome NoAnswer() { return {Kind::NoAnswer, true, {}, 0}; }
};

// What a reward video answers to one Show call.
struct MediationShowOutcome {
    enum class Kind { Finish, Overlay };
    Kind kind = Kind::Finish;
    int rewardAmount = 1;
    bool completed = true;
    float seconds = 5;  // Overlay: length of the countdown
    float delay = 0;

    static MediationShowOutcome Completed(int rewardAmount = 1) { return {Kind::Finish, rewardAmount, true, 5, 0}; }
    static MediationShowOutcome NotCompleted(int rewardAmount = 0) { return {Kind::Finish, rewardAmount, false, 5, 0}; }
    static MediationShowOutcome Overlay(float seconds) { return {Kind::Overlay, 1, true, seconds, 0}; }
};

// How the simulated mediation network behaves when no outcome is scripted (play).
struct MediationAdConfig {
    MediationInitOutcome init;
    float initLatency = 0.5f;
    float fillRate = 1.0f;  // share of loads that fill, 0..1
    float loadLatency = 1.0f;
    bool overlay = true;  // show the full-screen advert; false completes at once
    float advertSeconds = 5.0f;
    int rewardAmount = 1;
    std::uint32_t seed = 20240602;
};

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
