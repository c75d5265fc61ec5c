#pragma once
#include <map>

#include "engine/tween/Tween.h"

namespace Parvell::Core {

// Static registry of running tweens under integer keys, so code can pause, kill, rewind or
// restart a tween it no longer holds, or every registered tween at once. A registered tween
// leaves by itself when it completes. Main thread only.
class TweenHandler {
public:
    TweenHandler() = delete;

    // Registers the tween under a new key from Toolkit::CreateKey; -1 (registering nothing) when
    // there is no live tween.
    static int Regist(const engine::tween::TweenHandle& tween);
    // As Regist, switching the tween to unscaled time first (a refused call leaves it untouched).
    static int RegistUnscale(const engine::tween::TweenHandle& tween);

    // Single-key operations do nothing for a key that is not registered.
    static void Puase(int key);
    static void AllPause();
    // Kills the tween (completing it first when asked); the key leaves the registry either way.
    static void Kill(int key, bool complate = false);
    // Kills every tween registered when the call began; none of them remains registered.
    static void AllKill(bool complate = false);
    // Back to the start, the start delay included.
    static void Rewind(int key);
    static void AllRewind();
    // From the start again, the start delay included and unchanged.
    static void Restart(int key);
    static void AllRestart();

    // Registered keys (for tests and diagnostics).
    static std::size_t Count();
    static bool Contains(int key);

private:
    static void UnRegist(int key);
    static void Log(bool installed = false);
    static int Register(const engine::tween::TweenHandle& tween, bool unscaled);
    static std::map<int, engine::tween::TweenHandle>& Tweens();
};

}  // namespace Parvell::Core
