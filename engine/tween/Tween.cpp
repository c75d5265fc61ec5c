/*
 * Implements the handles callers hold and the functions that create tweens. A handle refers to its
 * core weakly and goes through Lock on each call, so once the tween is killed or freed, queries
 * give zero or false and commands do nothing. Creation sets up a core, registers it with the
 * current TweenManager and returns a handle. Sequence calls pass the locked child on to
 * SequenceCore, which decides whether it may join.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/PropertyTweener.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

// A killed core can still be in memory, for instance held in a sequence's child list, so the flag
// is tested as well as the pointer. The returned shared_ptr keeps the core alive through the
// caller's work, even if a handler releases it.
std::shared_ptr<detail::TweenCore> TweenHandle::Lock() const {
    auto c = core_.lock();
    return c && !c->killed ? c : nullptr;
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }
// Pausing a sequence clears only the sequence's own flag, so a nested child can still report true.
bool TweenHandle::IsPlaying() const {
    auto c = Lock();
    return c && c->playing && !c->completed;
}
bool TweenHandle::IsComplete() const {
    auto c = Lock();
    return c && c->completed;
}
bool TweenHandle::IsNested() const {
    auto c = Lock();
    return c && c->IsNested();
}
float TweenHandle::Elapsed() const {
    auto c = Lock();
    return c ? c->position : 0;
}
float TweenHandle::Duration(bool includeLoops) const {
    auto c = Lock();
    if (!c) return 0;
    // FullDuration counts the delay, which is taken off here; `duration` alone is one loop.
    return includeLoops ? c->FullDuration() - c->delay : c->duration;
}
int TweenHandle::CompletedLoops() const {
    auto c = Lock();
    if (!c) return 0;
    // `loop` is a zero-based index: a tween of 3 loops completes at index 2 and reports 3.
    return c->completed ? c->loop + 1 : c->loop;
}

// Nested tweens follow their sequence's clock: only killing reaches them on their own.
void TweenHandle::Pause() {
    if (auto c = Lock(); c && !c->IsNested()) c->playing = false;
}
void TweenHandle::Play() {
    if (auto c = Lock(); c && !c->IsNested()) c->playing = true;
}
void TweenHandle::TogglePause() {
    if (auto c = Lock(); c && !c->IsNested()) c->playing = !c->playing;
}
void TweenHandle::Rewind(bool includeDelay) {
    if (auto c = Lock(); c && !c->IsNested()) c->Rewind(includeDelay);
}
void TweenHandle::Restart(bool includeDelay) {
    if (auto c = Lock(); c && !c->IsNested()) c->Restart(includeDelay);
}
void TweenHandle::Kill(bool complete) {
    if (auto c = Lock()) c->Kill(complete);
}
void TweenHandle::Complete() {
    if (auto c = Lock(); c && !c->IsNested()) c->Complete();
}
// Handlers add up rather than replace each other. On a killed tween the handler is dropped and
// never runs.
void TweenHandle::AddCompleteHandler(std::function<void()> handler) {
    if (auto c = Lock()) c->Handlers().extraOnComplete.push_back(std::move(handler));
}

namespace {
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<detail::PropertyTweener<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration < 0 ? 0 : duration;
    // The handle is weak, so the manager's registration has to keep the core alive after this
    // returns.
    TweenManager::Current().Add(core);
    return Tween(core);
}
}  // namespace

Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return Make(std::move(g), std::move(s), end, d); }

Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, ShakeSettings settings) {
    auto core = std::make_shared<detail::ShakeTweener>(std::move(getter), std::move(setter), settings);
    // Has to be set before the shake starts, as Startup derives the number of swings from it.
    core->duration = duration < 0 ? 0 : duration;
    core->ease = Ease(EaseType::Linear);
    TweenManager::Current().Add(core);
    return Tween(core);
}

// Starts empty with no duration; children must be added before it first runs, since SequenceCore
// refuses changes after that.
Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

namespace {
// Gives null for any other kind of core. Callers use the result unchecked, relying on a Sequence
// handle wrapping a SequenceCore as Create makes it.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
    return dynamic_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

// A refused tween shows only as a log warning, and the chain goes on. Appending 1 s and then 2 s
// tweens without delay or loops starts them at 0 and 1; a Join after that also starts at 1.
Sequence& Sequence::Append(const TweenHandle& tween) {
    if (auto c = Lock()) AsSequence(c)->Append(tween.Lock());
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& tween) {
    if (auto c = Lock()) AsSequence(c)->Join(tween.Lock());
    return *this;
}
// Negative times become 0. The tween inserted here is also the one a following Join lines up with.
Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    if (auto c = Lock()) AsSequence(c)->Insert(time, tween.Lock());
    return *this;
}
// Lengthens the timeline without moving the Join point, so a Join after an interval still starts
// with the last added tween.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto c = Lock()) AsSequence(c)->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto c = Lock()) AsSequence(c)->AppendCallback(std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (auto c = Lock()) AsSequence(c)->InsertCallback(time, std::move(callback));
    return *this;
}

void detail::SetTweenTarget(const std::shared_ptr<TweenCore>& tween, Ref<Object> target) {
    TweenManager::Current().SetTarget(tween, std::move(target));
}

// Acts on the manager current at the call, the same lookup used when tweens are created.
int KillTarget(const Object* target, bool complete) { return TweenManager::Current().KillTarget(target, complete); }
int KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

}  // namespace engine::tween
