#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <random>
#include <utility>

#include "engine/ads/AdCallRecord.h"
#include "engine/ads/AdDispatch.h"
#include "engine/ads/AdOverlay.h"
#include "engine/base/Ref.h"

namespace engine::ads {

// What every simulated advert network shares. Answers come from the scripted queues first
// (tests) and from the configuration when a queue is empty (play); every call is recorded;
// chances are rolled on a source seeded from the configuration, apart from the game's; answers
// reach their targets on the main thread through the dispatch (a later frame, or inside the
// call with inline delivery) and are dropped when the target has gone meanwhile. One advert
// shows at a time across every network (the one overlay).
//
// The configuration has at least `init` (the answer to initialising), `initLatency` and `seed`;
// each outcome has a `delay`.
template <class ConfigType, class InitOutcome, class LoadOutcome, class ShowOutcome>
class ScriptedAdNetwork {
public:
    ScriptedAdNetwork() = default;
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    const ConfigType& Config() const { return config_; }
    void SetInlineDelivery(bool inlineDelivery) { dispatch_.SetInline(inlineDelivery); }

    void ScriptInit(InitOutcome outcome) { initScript_.push_back(std::move(outcome)); }
    void ScriptLoad(LoadOutcome outcome) { loadScript_.push_back(std::move(outcome)); }
    void ScriptShow(ShowOutcome outcome) { showScript_.push_back(std::move(outcome)); }
    const AdCallRecord& Calls() const { return calls_; }
    AdCallRecord& Calls() { return calls_; }
    // Answers posted and not yet delivered.
    std::size_t PendingAnswers() const { return dispatch_.Pending(); }

protected:
    ~ScriptedAdNetwork() = default;

    // An answer and the seconds of real time it comes after the call.
    template <class Outcome>
    struct Answer {
        Outcome outcome;
        float delay = 0;
    };

    // Forgets the session: answers not yet delivered, inline delivery, the record, the scripts,
    // and the advert showing (taken down without a callback).
    void ForgetSession() {
        dispatch_.CancelAll();
        dispatch_.SetInline(false);
        calls_.Clear();
        initScript_.clear();
        loadScript_.clear();
        showScript_.clear();
        AdOverlay::Reset();
    }
    // Takes the configuration and seeds the chances from it.
    void TakeConfig(ConfigType config) {
        config_ = std::move(config);
        random_.seed(config_.seed);
    }
    // True with the given chance: always from 1, never up to 0.
    bool Roll(float share) {
        if (share >= 1.0f) return true;
        if (share <= 0.0f) return false;
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < share;
    }
    // The next scripted answer to initialising, else the configured one.
    Answer<InitOutcome> NextInit() {
        if (auto scripted = Next(initScript_)) return {*scripted, scripted->delay};
        return {config_.init, config_.initLatency};
    }
    // The next scripted answer to a load or a show; none when the script is empty.
    std::optional<LoadOutcome> NextScriptedLoad() { return Next(loadScript_); }
    std::optional<ShowOutcome> NextScriptedShow() { return Next(showScript_); }
    // True when an advert is already showing: this show is refused, and its scripted answer is
    // used up all the same.
    bool AnotherShowing() {
        if (!AdOverlay::IsShowing()) return false;
        if (!showScript_.empty()) showScript_.pop_front();
        return true;
    }
    // Calls `call(target)` through the dispatch, unless the target has gone by then.
    template <class Target, class F>
    void Deliver(float delay, Target& target, F call) {
        dispatch_.Deliver(delay, [target = MakeRef(&target), call = std::move(call)] {
            if (!target) return;  // the target went away before the answer came
            call(*target);
        });
    }

    ConfigType config_;
    AdDispatch dispatch_;
    AdCallRecord calls_;

private:
    template <class T>
    static std::optional<T> Next(std::deque<T>& script) {
        if (script.empty()) return std::nullopt;
        T next = std::move(script.front());
        script.pop_front();
        return next;
    }

    std::deque<InitOutcome> initScript_;
    std::deque<LoadOutcome> loadScript_;
    std::deque<ShowOutcome> showScript_;
    std::mt19937 random_;
};

}  // namespace engine::ads
