/*
 * Simulates a video-ad SDK that answers through listener interfaces, keyed by ad unit name. Each
 * operation is recorded, and the answers to Initialize, Load and Show come from the script first
 * and the configuration second, then travel through the dispatch. A delivered load puts its unit
 * in the loaded set, which an unscripted Show needs and an accepted Show takes it out of. Shows
 * end in Finish, either directly or once the shared overlay closes.
 */
#include "engine/ads/VideoAdNetwork.h"

#include <optional>

#include "engine/ads/AdOverlay.h"
#include "engine/base/Ref.h"

namespace engine::ads {

VideoAdNetwork& VideoAdNetwork::Get() {
    static VideoAdNetwork network;
    static bool configured = (network.Reset(), true);
    (void)configured;
    return network;
}

void VideoAdNetwork::Reset(VideoAdConfig config) {
    ForgetSession();
    loaded_.clear();
    Configure(std::move(config));
}

void VideoAdNetwork::Configure(VideoAdConfig config) {
    TakeConfig(std::move(config));
    // Configuring also overwrites the initialised state: with the default false, a network that
    // had started needs Initialize again. Loaded units stay, since only Reset clears them.
    initialized_ = config_.initialized;
}

bool VideoAdNetwork::IsInitialized() {
    calls_.Record("IsInitialized");
    return initialized_;
}

bool VideoAdNetwork::IsSupported() {
    calls_.Record("IsSupported");
    return config_.supported;
}

void VideoAdNetwork::Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener& listener) {
    calls_.Record("Initialize", {gameId, testMode ? "true" : "false"});
    const auto answer = NextInit();
    const VideoInitOutcome& outcome = answer.outcome;
    const float delay = answer.delay;
    switch (outcome.kind) {
        case VideoInitOutcome::Kind::NoAnswer:
            return;
        case VideoInitOutcome::Kind::Complete:
            // The flag is set in the same delivery as the callback, so loads made while the answer
            // is pending still count as uninitialised. If the listener is gone by then, neither
            // happens.
            Deliver(delay, listener, [this](IVideoAdsInitializationListener& l) {
                initialized_ = true;
                l.OnInitializationComplete();
            });
            return;
        case VideoInitOutcome::Kind::Fail:
            // Captures a copy of the outcome, because the answer it refers to is a local that ends
            // with this call.
            Deliver(delay, listener, [outcome](IVideoAdsInitializationListener& l) {
                l.OnInitializationFailed(outcome.error, outcome.message);
            });
            return;
    }
}

void VideoAdNetwork::Load(const std::string& adUnitId, IVideoAdsLoadListener& listener) {
    calls_.Record("Load", {adUnitId});
    VideoLoadOutcome outcome;
    float delay = config_.loadLatency;
    if (auto scripted = NextScriptedLoad()) {
        outcome = std::move(*scripted);
        delay = outcome.delay;
    } else if (!initialized_) {
        outcome = VideoLoadOutcome::Fail(VideoLoadError::NotInitialized, "the network is not initialised");
        delay = 0;
    } else if (!Roll(config_.fillRate)) {
        outcome = VideoLoadOutcome::Fail(VideoLoadError::NoFill, "no advert to fill the unit");
    }
    // The answer may name another unit: if Load("a") is scripted with LoadedOtherUnit("b"), "b"
    // becomes loaded and reported while HasLoaded("a") is unchanged.
    const std::string unit = outcome.adUnitId.empty() ? adUnitId : outcome.adUnitId;
    switch (outcome.kind) {
        case VideoLoadOutcome::Kind::NoAnswer:
            return;
        case VideoLoadOutcome::Kind::Loaded:
            Deliver(delay, listener, [this, unit](IVideoAdsLoadListener& l) {
                // A set holds a unit once, so loading it twice still allows one unscripted show.
                loaded_.insert(unit);
                l.OnAdLoaded(unit);
            });
            return;
        case VideoLoadOutcome::Kind::Fail:
            Deliver(delay, listener, [unit, outcome](IVideoAdsLoadListener& l) {
                l.OnAdFailedToLoad(unit, outcome.error, outcome.message);
            });
            return;
    }
}

void VideoAdNetwork::Show(const std::string& adUnitId, IVideoAdsShowListener& listener) {
    calls_.Record("Show", {adUnitId});
    VideoShowOutcome outcome;
    float delay = 0;
    std::optional<VideoShowOutcome> scripted;
    // The order decides which error is reported: a running advert comes before the script, and the
    // script before the checks of the network's own state. With no failure and the overlay off,
    // the outcome keeps its default, a completed view.
    if (AnotherShowing()) {
        outcome = VideoShowOutcome::Fail(VideoShowError::AlreadyShowing, "an advert is already showing");
    } else if ((scripted = NextScriptedShow())) {
        outcome = std::move(*scripted);
        delay = outcome.delay;
    } else if (!initialized_) {
        outcome = VideoShowOutcome::Fail(VideoShowError::NotInitialized, "the network is not initialised");
    } else if (!HasLoaded(adUnitId)) {
        outcome = VideoShowOutcome::Fail(VideoShowError::NotReady, "no advert loaded for the unit");
    } else if (Roll(config_.showFailRate)) {
        outcome = VideoShowOutcome::Fail(VideoShowError::PlayerError, "the video player failed");
    } else if (config_.overlay) {
        outcome = VideoShowOutcome::Overlay(config_.advertSeconds);
    }

    // Returns before the erase below, so a failed show leaves the unit loaded for another try.
    if (outcome.kind == VideoShowOutcome::Kind::Fail) {
        Deliver(delay, listener, [adUnitId, outcome](IVideoAdsShowListener& l) {
            l.OnShowFailure(adUnitId, outcome.error, outcome.message);
        });
        return;
    }
    loaded_.erase(adUnitId);  // a shown advert is used up
    Deliver(delay, listener, [adUnitId](IVideoAdsShowListener& l) { l.OnShowStart(adUnitId); });
    if (outcome.kind == VideoShowOutcome::Kind::Overlay) {
        // The player's close (or the end of the countdown) decides how the view went.
        AdOverlay::Open("Video network", outcome.seconds,
                        [this, target = MakeRef(&listener), adUnitId](bool completed) {
                            if (!target) return;
                            // Both outcomes have an empty unit and no delay, so Finish reports the
                            // unit that was shown without further waiting.
                            VideoShowOutcome end = completed ? VideoShowOutcome::Completed() : VideoShowOutcome::Skipped();
                            Finish(*target, adUnitId, end);
                        });
        return;
    }
    Finish(listener, adUnitId, outcome);
}

void VideoAdNetwork::Finish(IVideoAdsShowListener& listener, const std::string& shownUnit, const VideoShowOutcome& outcome) {
    // Only the completion can name another unit; the start was reported for the unit asked for.
    const std::string unit = outcome.adUnitId.empty() ? shownUnit : outcome.adUnitId;
    Deliver(outcome.delay, listener, [unit, completion = outcome.completion](IVideoAdsShowListener& l) {
        l.OnShowComplete(unit, completion);
    });
}

}  // namespace engine::ads
