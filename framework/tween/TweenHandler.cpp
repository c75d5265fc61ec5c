#include "framework/tween/TweenHandler.h"

#include <utility>
#include <vector>

#include "framework/toolkit/Toolkit.h"

namespace Parvell::Core {

using engine::tween::TweenHandle;

std::map<int, TweenHandle>& TweenHandler::Tweens() {
    static std::map<int, TweenHandle> tweens;
    return tweens;
}

int TweenHandler::Register(const TweenHandle& tween, bool unscaled) {
    // Refused with -1 rather than 0: 0 is the first key the shared counter hands out.
    if (!tween.IsActive()) return -1;
    auto core = tween.Lock();
    if (unscaled) core->unscaled = true;
    const int key = Util::Toolkit::CreateKey();
    TweenHandle(core).AddCompleteHandler([key] { UnRegist(key); });
    Tweens()[key] = tween;
    Log();
    return key;
}

int TweenHandler::Regist(const TweenHandle& tween) { return Register(tween, false); }
int TweenHandler::RegistUnscale(const TweenHandle& tween) { return Register(tween, true); }

void TweenHandler::UnRegist(int key) { Tweens().erase(key); }

void TweenHandler::Log(bool installed) { (void)installed; }

void TweenHandler::Puase(int key) {
    if (auto it = Tweens().find(key); it != Tweens().end()) it->second.Pause();
}

void TweenHandler::Kill(int key, bool complate) {
    auto it = Tweens().find(key);
    if (it == Tweens().end()) return;
    TweenHandle tween = it->second;
    // Completing runs the tween's handlers, ours among them, which removes the key; without
    // completion (or for a tween that died elsewhere) the key goes here.
    tween.Kill(complate);
    UnRegist(key);
}

void TweenHandler::AllKill(bool complate) {
    // Handlers remove entries while this runs: walk a snapshot.
    std::vector<std::pair<int, TweenHandle>> snapshot(Tweens().begin(), Tweens().end());
    for (auto& [key, tween] : snapshot) {
        tween.Kill(complate);
        UnRegist(key);
    }
}

namespace {
template <class F>
void ForEach(std::map<int, TweenHandle>& tweens, F&& f) {
    std::vector<TweenHandle> snapshot;
    snapshot.reserve(tweens.size());
    for (auto& [key, tween] : tweens) snapshot.push_back(tween);
    for (auto& t : snapshot) f(t);
}
}  // namespace

void TweenHandler::AllPause() { ForEach(Tweens(), [](TweenHandle& t) { t.Pause(); }); }

void TweenHandler::Rewind(int key) {
    if (auto it = Tweens().find(key); it != Tweens().end()) it->second.Rewind(true);
}
void TweenHandler::AllRewind() { ForEach(Tweens(), [](TweenHandle& t) { t.Rewind(true); }); }

void TweenHandler::Restart(int key) {
    if (auto it = Tweens().find(key); it != Tweens().end()) it->second.Restart(true);
}
void TweenHandler::AllRestart() { ForEach(Tweens(), [](TweenHandle& t) { t.Restart(true); }); }

std::size_t TweenHandler::Count() { return Tweens().size(); }
bool TweenHandler::Contains(int key) { return Tweens().count(key) > 0; }

}  // namespace Parvell::Core
