#include "engine/ads/MediationAdNetwork.h"

#include "engine/ads/AdOverlay.h"
#include "engine/base/Ref.h"

namespace engine::ads {

std::string MediationError::ToString() const { return "code " + std::to_string(code) + ": " + message; }

void RewardVideoAd::Load() { network_.Load(*this); }
bool RewardVideoAd::IsLoaded() { return network_.IsLoaded(*this); }
void RewardVideoAd::Show() { network_.Show(*this); }

MediationAdNetwork& MediationAdNetwork::Get() {
    static MediationAdNetwork network;
    static bool configured = (network.Reset(), true);
    (void)configured;
    return network;
}

void MediationAdNetwork::Reset(MediationAdConfig config) {
    dispatch_.CancelAll();
    dispatch_.SetInline(false);
    calls_.Clear();
    initScript_.clear();
    loadScript_.clear();
    showScript_.clear();
    initialized_ = false;
    userId_.clear();
    ++generation_;
    AdOverlay::Reset();
    Configure(std::move(config));
}

void MediationAdNetwork::Configure(MediationAdConfig config) {
    config_ = std::move(config);
    random_.seed(config_.seed);
}

bool MediationAdNetwork::Roll(float share) {
    if (share >= 1.0f) return true;
    if (share <= 0.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < share;
}

template <class F>
void MediationAdNetwork::Deliver(float delay, RewardVideoAd& ad, F call) {
    dispatch_.Deliver(delay, [target = MakeRef(&ad), call = std::move(call)] {
        if (!target) return;  // the ad object went away before the answer came
        call(*target);
    });
}

void MediationAdNetwork::Initialize(std::function<void()> onComplete) {
    calls_.Record("Initialize");
    MediationInitOutcome outcome = config_.init;
    float delay = config_.initLatency;
    if (!initScript_.empty()) {
        outcome = initScript_.front();
        initScript_.pop_front();
        delay = outcome.delay;
    }
    if (outcome.kind == MediationInitOutcome::Kind::NoAnswer) return;
    dispatch_.Deliver(delay, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void MediationAdNetwork::SetUserId(const std::string& userId) {
    calls_.Record("SetUserId", {userId});
    userId_ = userId;
}

std::unique_ptr<RewardVideoAd> MediationAdNetwork::CreateRewardVideoAd(const std::string& placementId) {
    calls_.Record("CreateRewardVideoAd", {placementId});
    std::unique_ptr<RewardVideoAd> ad(new RewardVideoAd(*this, placementId));
    ad->generation_ = generation_;
    return ad;
}

void MediationAdNetwork::Load(RewardVideoAd& ad) {
    calls_.Record("Load", {ad.placementId_});
    MediationLoadOutcome outcome;
    float delay = config_.loadLatency;
    if (!loadScript_.empty()) {
        outcome = std::move(loadScript_.front());
        loadScript_.pop_front();
        delay = outcome.delay;
    } else if (!initialized_) {
        outcome = MediationLoadOutcome::Fail(1, "SDK not initialized");
        delay = 0;
    } else if (!Roll(config_.fillRate)) {
        outcome = MediationLoadOutcome::Fail(3, "No fill");
    }
    switch (outcome.kind) {
        case MediationLoadOutcome::Kind::NoAnswer:
            return;
        case MediationLoadOutcome::Kind::Loaded:
            Deliver(delay, ad, [ready = outcome.readyAfterLoad](RewardVideoAd& a) {
                a.loaded_ = ready;
                a.Loaded.Raise();
            });
            return;
        case MediationLoadOutcome::Kind::Fail:
            Deliver(delay, ad, [error = outcome.error](RewardVideoAd& a) {
                a.loaded_ = false;
                a.LoadFailed.Raise(error);
            });
            return;
    }
}

bool MediationAdNetwork::IsLoaded(RewardVideoAd& ad) {
    calls_.Record("IsLoaded", {ad.placementId_});
    // An ad made before a reset belongs to an old session of the network.
    return ad.loaded_ && ad.generation_ == generation_;
}

void MediationAdNetwork::Show(RewardVideoAd& ad) {
    calls_.Record("Show", {ad.placementId_});
    if (AdOverlay::IsShowing()) {
        // One advert at a time: this call's scripted answer is overruled.
        if (!showScript_.empty()) showScript_.pop_front();
        Deliver(0, ad, [](RewardVideoAd& a) { a.OpenFailed.Raise(MediationError{5, "An ad is already showing"}); });
        return;
    }
    MediationShowOutcome outcome;
    if (!showScript_.empty()) {
        outcome = showScript_.front();
        showScript_.pop_front();
    } else if (!ad.loaded_) {
        Deliver(0, ad, [](RewardVideoAd& a) { a.OpenFailed.Raise(MediationError{4, "Ad not loaded"}); });
        return;
    } else {
        outcome = config_.overlay ? MediationShowOutcome::Overlay(config_.advertSeconds)
                                  : MediationShowOutcome::Completed(config_.rewardAmount);
    }
    ad.loaded_ = false;  // a shown advert is used up
    Deliver(outcome.delay, ad, [](RewardVideoAd& a) { a.Opened.Raise(); });
    if (outcome.kind == MediationShowOutcome::Kind::Overlay) {
        AdOverlay::Open("Mediation network", outcome.seconds,
                        [this, target = MakeRef(&ad), amount = config_.rewardAmount](bool completed) {
                            if (!target) return;
                            Finish(*target, completed ? amount : 0, completed, 0);
                        });
        return;
    }
    Finish(ad, outcome.rewardAmount, outcome.completed, outcome.delay);
}

void MediationAdNetwork::Finish(RewardVideoAd& ad, int rewardAmount, bool completed, float delay) {
    Deliver(delay, ad, [rewardAmount, completed](RewardVideoAd& a) {
        a.Completed.Raise(rewardAmount, completed);
        a.Closed.Raise();
    });
}

}  // namespace engine::ads
