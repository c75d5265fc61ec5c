#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace engine {

// Scenes by name: each is a builder function that creates the scene's objects.
class SceneManager {
public:
    static void Register(const std::string& name, std::function<void()> builder);
    static bool HasScene(const std::string& name);
    // Names in registration order (the first is the start scene).
    static std::vector<std::string> SceneNames();
    // Replaces the loaded scenes with this one at the end of the frame; kept objects survive.
    static void LoadScene(const std::string& name);
    // Loads over a few frames; activation waits until allowed. None for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string ActiveSceneName();

    // Active, not destroyed components of the type across loaded scenes, in a fixed order.
    template <class T>
    static std::vector<Ref<T>> FindObjectsOfType() {
        std::vector<Ref<T>> out;
        ForEachActiveComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.emplace_back(t);
        });
        return out;
    }
    template <class T>
    static Ref<T> FindObjectOfType() {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? Ref<T>() : all.front();
    }

private:
    static void ForEachActiveComponent(const std::function<void(Component&)>& fn);
};

}  // namespace engine
