#pragma once
#include <cstdint>
#include <string>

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

}  // namespace engine::ads
