#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween::detail {

// A timeline of tweens and callbacks. It owns its children: they leave the manager when they
// join, are driven by the sequence's clock, and die with it.
//
// Killing a child while the sequence runs stops only that child (its onKill runs, and its
// onComplete first when completing); the sequence keeps its timing. Killing the sequence kills
// every live child (their onKill in the order they were added) and then runs its own onKill;
// completing it first runs the rest of the timeline (children's onComplete, callbacks) and its
// own onComplete.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease(kDefaultSequenceEase); }
    ~SequenceCore() override;

    // Each returns false (and adds nothing) when the sequence has started or the tween cannot
    // be nested (none, killed, already running or nested).
    bool Insert(float time, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    bool AppendInterval(float seconds);
    bool InsertCallback(float time, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) { return InsertCallback(duration, std::move(callback)); }

    // Small, as every frame walks the entries: the children and callbacks are held apart.
    struct Entry {
        float start = 0;
        std::uint32_t callback = 0;  // a callback entry's place in callbacks_
        TweenCore* tween = nullptr;  // a child, owned by the sequence; null for a callback
    };
    // In the order added until the sequence starts, then by start time (ties in the order added).
    std::span<const Entry> Entries() const {
        return entryCount_ <= kInlineEntries ? std::span<const Entry>(inline_.data(), entryCount_) : std::span<const Entry>(spilled_);
    }

protected:
    void Startup() override;
    void Render(float eased, int previousLoop, int loop) override;
    void RenderStart() override;
    void OnKilled(bool quietly) override;

private:
    bool CanAdd() const;
    void AddEntry(const Entry& entry);
    std::span<Entry> EntrySpan() {
        return entryCount_ <= kInlineEntries ? std::span<Entry>(inline_.data(), entryCount_) : std::span<Entry>(spilled_);
    }
    void GotoTimeline(float time);
    void Forward(float from, float to);
    void Backward(float from, float to);

    // What a frame reads sits together, right after the tween state: up to two entries (a pair
    // of joined tweens is the usual sequence) are held inline, longer timelines move all of
    // theirs to spilled_.
    static constexpr std::uint32_t kInlineEntries = 2;
    std::uint32_t entryCount_ = 0;
    float timeline_ = 0;
    bool entered_ = false;  // callbacks at the very start fire once per pass
    std::array<Entry, kInlineEntries> inline_{};
    std::vector<Entry> spilled_;

    float lastStart_ = 0;
    std::vector<std::shared_ptr<TweenCore>> children_;  // in the order added
    std::vector<std::shared_ptr<const std::function<void()>>> callbacks_;  // null: none given
};

}  // namespace engine::tween::detail
