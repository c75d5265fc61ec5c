#pragma once
#include <cstdint>
#include <string>

#include "engine/ads/VideoAdTypes.h"

namespace engine::ads {

// What the video network answers to one Initialize call.
struct VideoInitOutcome {
    enum class Kind { Complete, Fail, NoAnswer };
    Kind kind = Kind::Complete;
    VideoInitError error = VideoInitError::Unknown;
    std::string message;
    float delay = 0;  // seconds of real time before the answer (0 = the next frame)

    static VideoInitOutcome Complete() { return {}; }
    static VideoInitOutcome Fail(VideoInitError error, std::string message) {
        return {Kind::Fail, error, std::move(message), 0};
    }
    static VideoInitOutcome NoAnswer() { return {Kind::NoAnswer, VideoInitError::Unknown, {}, 0}; }
};

// What the video network answers to one Load call.
struct VideoLoadOutcome {
    enum class Kind { Loaded, Fail, NoAnswer };
    Kind kind = Kind::Loaded;
    std::string adUnitId;  // the unit named in the answer; empty = the unit that was asked for
    VideoLoadError error = VideoLoadError::Unknown;
    std::string message;
    float delay = 0;

    static VideoLoadOutcome Loaded() { return {}; }
    static VideoLoadOutcome LoadedOtherUnit(std::string adUnitId) { return {Kind::Loaded, std::move(adUnitId), {}, {}, 0}; }
    static VideoLoadOutcome Fail(VideoLoadError error, std::string message) {
        return {Kind::Fail, {}, error, std::move(message), 0};
    }
    static VideoLoadOutcome NoAnswer() { return {Kind::NoAnswer, {}, {}, {}, 0}; }
};

// What the video network answers to one Show call.
struct VideoShowOutcome {
    enum class Kind { Finish, Fail, Overlay };
    Kind kind = Kind::Finish;
    VideoShowCompletion completion = VideoShowCompletion::Completed;
    std::string adUnitId;  // the unit named in the answer; empty = the unit that was shown
    VideoShowError error = VideoShowError::InternalError;
    std::string message;
    float seconds = 5;  // Overlay: length of the countdown
    float delay = 0;

    static VideoShowOutcome Completed() { return {}; }
    static VideoShowOutcome Skipped() { return Finished(VideoShowCompletion::Skipped); }
    static VideoShowOutcome Neither() { return Finished(VideoShowCompletion::Unknown); }
    static VideoShowOutcome ForOtherUnit(std::string adUnitId, VideoShowCompletion completion = VideoShowCompletion::Completed) {
        VideoShowOutcome o = Finished(completion);
        o.adUnitId = std::move(adUnitId);
        return o;
    }
    static VideoShowOutcome Fail(VideoShowError error, std::string message) {
        VideoShowOutcome o;
        o.kind = Kind::Fail;
        o.error = error;
        o.message = std::move(message);
        return o;
    }
    // The full-screen advert of play: the player watches it out or closes it.
    static VideoShowOutcome Overlay(float seconds) {
        VideoShowOutcome o;
        o.kind = Kind::Overlay;
        o.seconds = seconds;
        return o;
    }

private:
    static VideoShowOutcome Finished(VideoShowCompletion completion) {
        VideoShowOutcome o;
        o.completion = completion;
        return o;
    }
};

// How the simulated video network behaves when no outcome is scripted (play).
struct VideoAdConfig {
    bool supported = true;     // the device can show this network's adverts
    bool initialized = false;  // already initialised before the game asks
    VideoInitOutcome init;     // the answer to Initialize
    float initLatency = 0.5f;
    float fillRate = 1.0f;  // share of loads that fill, 0..1
    float loadLatency = 1.0f;
    float showFailRate = 0.0f;  // share of shows that fail to start, 0..1
    bool overlay = true;        // show the full-screen advert; false completes at once
    float advertSeconds = 5.0f;
    std::uint32_t seed = 20240601;  // its own random source, apart from the game's
};

}  // namespace engine::ads
