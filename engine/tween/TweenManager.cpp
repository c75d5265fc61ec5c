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
    byTarget_.clear();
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
    // 2. Advance by index over the count at the start: callbacks only append to added_, and
    //    nothing leaves active_ before step 3, so each tween outlives its own step.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = active_[i].get();
        if (t->killed || t->IsNested()) continue;
        if (t->TargetDead()) {
            t->KillQuietly();
            continue;
        }
        if (!t->playing) continue;
        t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
    }
    // 3. Drop the dead and the ones a sequence has taken over (those stay filed under their target).
    std::erase_if(active_, [this](const auto& t) {
        if (t->killed) {
            Unindex(*t);
            return true;
        }
        return t->IsNested();
    });
}

void TweenManager::Collect(std::vector<std::shared_ptr<detail::TweenCore>>& out) const {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (!t->killed && !t->IsNested()) out.push_back(t);
}

namespace {
bool OnTarget(const detail::TweenCore& t, const Object* target) {
    return !t.killed && t.hasTarget && t.target.Get() == target;
}

// A nested tween whose sequence (or a sequence above it) is on the same object dies with it.
bool DiesWithItsSequence(const detail::TweenCore& t, const Object* target) {
    for (const detail::TweenCore* p = t.parent; p; p = p->parent)
        if (OnTarget(*p, target)) return true;
    return false;
}

void Unfile(std::unordered_map<const Object*, std::vector<TweenManager::Filed>>& index, detail::TweenCore& t) {
    if (!t.indexedUnder) return;
    const auto bucket = index.find(t.indexedUnder);
    t.indexedUnder = nullptr;
    if (bucket == index.end()) return;
    auto& filed = bucket->second;
    std::erase_if(filed, [&t](const TweenManager::Filed& f) { return f.core == &t; });
    if (filed.empty()) index.erase(bucket);
}
}  // namespace

void TweenManager::SetTarget(const std::shared_ptr<detail::TweenCore>& tween, Ref<Object> target) {
    if (!tween) return;
    const Object* key = target.Get();
    if (tween->indexedUnder != key) {
        Unfile(byTarget_, *tween);
        if (key) {
            byTarget_[key].push_back({tween.get(), tween});
            tween->indexedUnder = key;
        }
    }
    tween->target = std::move(target);
    tween->hasTarget = true;
}

void TweenManager::Unindex(detail::TweenCore& tween) {
    Unfile(byTarget_, tween);
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(&tween))
        for (const auto& e : seq->Entries())
            if (e.tween) Unindex(*e.tween);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const auto bucket = byTarget_.find(target);
    if (bucket == byTarget_.end()) return 0;
    // A snapshot: killing runs callbacks, which may create, retarget and kill tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    hits.reserve(bucket->second.size());
    for (const Filed& f : bucket->second)
        if (auto t = f.tween.lock(); t && OnTarget(*t, target)) hits.push_back(std::move(t));
    int n = 0;
    for (const auto& t : hits) {
        // Skipped: killed by an earlier callback, moved to another object, or left to its sequence.
        if (!OnTarget(*t, target) || DiesWithItsSequence(*t, target)) continue;
        t->Kill(complete);
        ++n;
    }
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
