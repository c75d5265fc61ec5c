/*
 * Simulates a reward-video SDK: calls are recorded, an answer is taken from the script or the
 * configuration, and the result reaches the ad as events through the dispatch. The ad objects only
 * forward to the network, which keeps their loaded flag and raises their events. A view goes
 * through Initialize, Load and Show, and Show either finishes directly or waits for the shared
 * overlay to close.
 */
#include "engine/ads/MediationAdNetwork.h"

#include "engine/ads/AdOverlay.h"
#include "engine/base/Ref.h"

namespace engine::ads {

// A load without an advert reads "code 3: No fill".
std::string MediationError::ToString() const { return "code " + std::to_string(code) + ": " + message; }

void RewardVideoAd::Load() { network_.Load(*this); }
bool RewardVideoAd::IsLoaded() { return network_.IsLoaded(*this); }
void RewardVideoAd::Show() { network_.Show(*this); }

MediationAdNetwork& MediationAdNetwork::Get() {
    static MediationAdNetwork network;
    // Runs the default Reset once, on the first call, so the random source is seeded from the
    // configuration before the network is used.
    static bool configured = (network.Reset(), true);
    (void)configured;
    return network;
}

void MediationAdNetwork::Reset(MediationAdConfig config) {
    ForgetSession();
    initialized_ = false;
    userId_.clear();
    // Ads keep the number they were created with, so raising it makes IsLoaded false for older ads
    // without the network having to track them.
    ++generation_;
    Configure(std::move(config));
}

void MediationAdNetwork::Configure(MediationAdConfig config) { TakeConfig(std::move(config)); }

void MediationAdNetwork::Initialize(std::function<void()> onComplete) {
    calls_.Record("Initialize");
    const auto answer = NextInit();
    const MediationInitOutcome& outcome = answer.outcome;
    const float delay = answer.delay;
    if (outcome.kind == MediationInitOutcome::Kind::NoAnswer) return;
    // The flag changes when the answer arrives, not at the call: with the default 0.5 s latency,
    // an unscripted Load made before that fails with code 1.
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
    // A scripted answer wins even before initialisation and brings its own delay. Otherwise an
    // uninitialised load fails with no delay, while an unfilled one still takes the configured
    // latency.
    if (auto scripted = NextScriptedLoad()) {
        outcome = std::move(*scripted);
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
                // Set before the event, so a Loaded handler that calls IsLoaded or Show sees the
                // new state.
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
    if (AnotherShowing()) {
        Deliver(0, ad, [](RewardVideoAd& a) { a.OpenFailed.Raise(MediationError{5, "An ad is already showing"}); });
        return;
    }
    MediationShowOutcome outcome;
    // A scripted answer bypasses the loaded check below.
    if (auto scripted = NextScriptedShow()) {
        outcome = *scripted;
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
                            // Closing early gives 0 and false; running out the countdown gives the
                            // amount captured when the show began, 1 by default, and true.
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
