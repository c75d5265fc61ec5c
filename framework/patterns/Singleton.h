#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/log/Log.h"
#include "framework/patterns/TypeName.h"

namespace Parvell::Core {

namespace detail {
inline const std::string kManySingletons =
    "[Singleton] 매우 심각한 오류가 발생했습니다 - 싱글턴은 절대로 1개를 초과해서는 안 됩니다! 씬을 다시 여는 것이 "
    "문제를 해결할 수 있습니다.";
}

// One-per-type component reached through Instance(): found in the loaded scenes or created on
// first access. With KeepAcrossLoads its object survives scene loads (Singleton); without, it
// lives and dies with its scene (InnerSingleton).
template <class T, bool KeepAcrossLoads>
class SingletonBase : public engine::Component {
public:
    // The registered instance, found or created. Valid for the current frame; keep a Ref to hold it.
    static T& Instance() {
        // Components live on the main thread: once registered, the instance is handed out
        // without taking the lock (a draw asks for a manager dozens of times).
        if (T* held = _instance.Get()) return *held;
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto found = engine::SceneManager::FindObjectsOfType<T>();
            _instance = found.empty() ? engine::Ref<T>() : found.front();
            if (found.size() > 1) {
                Util::Log::Error(detail::kManySingletons, Util::LogColor::None);
            } else if (found.empty()) {
                auto object = engine::GameObject::Create();
                _instance = object->template AddComponent<T>();
                object->SetName("(singleton) " + ShortTypeName<T>());
                if constexpr (KeepAcrossLoads) object->DontDestroyOnLoad();
            } else {
                Util::Log::Info("<color=yellow>## [Singleton] Using " + _instance->GetGameObject().Name() + "</color>",
                                Util::LogColor::None);
            }
        }
        return *_instance;
    }

    // True when a live instance is registered; never searches or creates.
    static bool IsInstanceAvailable() { return static_cast<bool>(_instance); }
    // A weak handle to the registered instance (none when there is none); never searches.
    static engine::Ref<T> InstanceRef() { return _instance; }

    // Set by each subclass when its own start-up work is done.
    bool IsInitialized = false;

protected:
    // Claims the registration, or removes this duplicate's whole object.
    void Awake() override {
        if (!_instance) {
            std::lock_guard lock(_lock);
            if (!_instance) {
                _instance = Self<T>();
                if constexpr (KeepAcrossLoads) GetGameObject().DontDestroyOnLoad();
            }
            return;
        }
        if (_instance.Get() != this) {
            engine::GameObject::Destroy(GetGameObject().Self());
            Util::Log::Warning("<color=red>## [Singleton] Destroying duplicate instance of " +
                                   _instance->GetGameObject().Name() + "</color>",
                               Util::LogColor::None);
        }
    }
    void Start() override {}
    void OnDestroy() override {
        if constexpr (!KeepAcrossLoads) {
            if (_instance.Get() == this) _instance.Reset();
        }
    }

private:
    static inline engine::Ref<T> _instance;
    // Re-entrant: Instance holds it while the added component's Awake takes it again.
    static inline std::recursive_mutex _lock;
};

// A manager that lives for the whole run.
template <class T>
class Singleton : public SingletonBase<T, true> {};

// A component that lives only as long as its scene.
template <class T>
class InnerSingleton : public SingletonBase<T, false> {};

}  // namespace Parvell::Core
