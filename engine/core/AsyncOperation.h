#pragma once
#include <string>

namespace engine {

// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held back.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    bool activating_ = false;
};

}  // namespace engine
