#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

TweenManager::~TweenManager() { KillAllQuietly(); }

void TweenManager::KillAllQuietly() {
    // Shutting down: objects and their callbacks may already be gone, so nothing runs.
    for (auto* list : {&active_, &added_})
        for (auto& t : *list) t->KillQuietly();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) added_.push_back(std::move(tween));
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
    // 1. Tweens created since the last tick join now; those created from here on wait a frame.
    if (!added_.empty()) {
        active_.insert(active_.end(), std::make_move_iterator(added_.begin()),
                       std::make_move_iterator(added_.end()));
        added_.clear();
    }
    // 2. Advance by index over the count at the start: callbacks only append to added_.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> t = active_[i];
        if (t->killed || t->IsNested()) continue;
        if (t->TargetDead()) {
            t->KillQuietly();
            continue;
        }
        if (!t->playing) continue;
        t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
    }
    // 3. Drop the dead and the ones a sequence has taken over.
    std::erase_if(active_, [](const auto& t) { return t->killed || t->IsNested(); });
}

void TweenManager::Collect(std::vector<std::shared_ptr<detail::TweenCore>>& out) const {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (!t->killed && !t->IsNested()) out.push_back(t);
}

namespace {
void KillOnTarget(const std::shared_ptr<detail::TweenCore>& t, const Object* target, bool complete, int& n) {
    if (t->killed) return;
    if (t->hasTarget && t->target.Get() == target) {
        t->Kill(complete);
        ++n;
        return;
    }
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(t.get())) {
        std::vector<std::shared_ptr<detail::TweenCore>> children;
        for (auto& e : seq->Entries())
            if (e.tween) children.push_back(e.tween);
        for (auto& c : children) KillOnTarget(c, target, complete, n);
    }
}
}  // namespace

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    Collect(all);
    int n = 0;
    for (auto& t : all) KillOnTarget(t, target, complete, n);
    return n;
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    Collect(all);
    int n = 0;
    for (auto& t : all) {
        if (t->killed) continue;
        if (t->TargetDead()) {
            t->KillQuietly();
            continue;
        }
        t->Kill(complete);
        ++n;
    }
    return n;
}

std::size_t TweenManager::Count() const {
    std::vector<std::shared_ptr<detail::TweenCore>> all;
    Collect(all);
    return all.size();
}

}  // namespace engine::tween
