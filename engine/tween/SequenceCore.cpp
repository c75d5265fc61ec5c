#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::tween::detail {

SequenceCore::~SequenceCore() {
    for (auto& c : children_) c->parent = nullptr;
}

bool SequenceCore::CanAdd() const {
    if (killed || started) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd()) return false;
    if (!tween || tween.get() == this || tween->killed || tween->started || tween->parent) {
        Log::Warning("tween: only a fresh, free-standing tween can join a sequence");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("tween: an endless tween inside a sequence plays one loop");
        tween->loops = 1;
    }
    time = std::max(time, 0.0f);
    tween->parent = this;
    tween->playing = true;
    AddEntry({time, 0, tween.get()});
    children_.push_back(tween);
    lastStart_ = time;
    duration = std::max(duration, time + tween->FullDuration());
    return true;
}

void SequenceCore::AddEntry(const Entry& entry) {
    if (entryCount_ < kInlineEntries) {
        inline_[entryCount_] = entry;
    } else {
        if (entryCount_ == kInlineEntries) spilled_.assign(inline_.begin(), inline_.end());
        spilled_.push_back(entry);
    }
    ++entryCount_;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (!CanAdd()) return false;
    duration += std::max(seconds, 0.0f);
    return true;
}

bool SequenceCore::InsertCallback(float time, std::function<void()> callback) {
    if (!CanAdd()) return false;
    time = std::max(time, 0.0f);
    AddEntry({time, static_cast<std::uint32_t>(callbacks_.size()), nullptr});
    callbacks_.push_back(callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr);
    duration = std::max(duration, time);
    return true;
}

void SequenceCore::Startup() {
    // Sorted in place once: every frame then walks the entries in memory order.
    const auto entries = EntrySpan();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.start < b.start; });
    timeline_ = 0;
    entered_ = false;
}

void SequenceCore::Render(float eased, int previousLoop, int newLoop) {
    const float time = eased * duration;
    if (newLoop != previousLoop) {
        // Finish the loop we left in its own direction first.
        const bool previousBackwards = loopType == LoopType::Yoyo && previousLoop % 2 == 1;
        GotoTimeline(previousBackwards ? 0 : duration);
        if (killed) return;
        if (loopType == LoopType::Restart) {
            // A restarting loop puts every child back at its start, then plays forward again.
            GotoTimeline(0);
            if (killed) return;
            entered_ = false;
        }
    }
    GotoTimeline(time);
}

void SequenceCore::RenderStart() {
    GotoTimeline(0);
    entered_ = false;
}

void SequenceCore::GotoTimeline(float time) {
    if (time >= timeline_)
        Forward(timeline_, time);
    else
        Backward(timeline_, time);
    timeline_ = time;
}

void SequenceCore::Forward(float from, float to) {
    const bool firstPass = !entered_;
    entered_ = true;
    // Entries may not change once started, so the walk stays valid while callbacks run.
    for (Entry& e : EntrySpan()) {
        if (killed) return;
        if (!e.tween) {
            const bool reached = (e.start > from || (firstPass && e.start >= from)) && e.start <= to;
            if (reached && callbacks_[e.callback]) {
                auto cb = callbacks_[e.callback];  // held through the call, whatever the callback does
                (*cb)();
            }
            continue;
        }
        // Entries stay until the sequence dies, and the sequence outlives this pass (its owner
        // holds it), so the child outlives its callbacks.
        TweenCore* child = e.tween;
        if (child->killed) continue;
        if (child->TargetDead()) {
            child->KillQuietly();
            continue;
        }
        const float local = to - e.start;
        if (child->StepInside(local)) continue;  // inside its run: the usual frame
        if (local < 0) continue;
        const float full = child->FullDuration();
        if (child->completed && local >= full) continue;
        child->Goto(std::min(local, full));
    }
}

void SequenceCore::Backward(float from, float to) {
    (void)from;
    const auto entries = EntrySpan();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (killed) return;
        Entry& e = *it;
        if (!e.tween) continue;  // callbacks fire going forward only
        TweenCore* child = e.tween;
        if (child->killed || !child->started) continue;
        if (child->TargetDead()) {
            child->KillQuietly();
            continue;
        }
        const float local = std::max(to - e.start, 0.0f);
        if (local >= child->FullDuration() && child->position >= child->FullDuration()) continue;
        if (local == 0 && child->position == 0) continue;
        child->Goto(local);
    }
}

void SequenceCore::OnKilled(bool quietly) {
    // Children die in the order they were added; snapshot them first, as onKill handlers run.
    const std::vector<std::shared_ptr<TweenCore>> children = children_;
    for (const auto& c : children) {
        if (quietly)
            c->KillQuietly();
        else
            c->Kill(false);
    }
}

}  // namespace engine::tween::detail
