#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

// A float property with a getter/setter pair for tweens.
struct TweenedValue {
    float v = 0;
    std::function<float()> Get() { return [this] { return v; }; }
    std::function<void(float)> Set() { return [this](float x) { v = x; }; }
};

// An engine per test; frames of a fixed step drive every tween.
class TweenTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::EngineOptions{}};
    std::vector<std::string> events;

    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) eng.Step(dt);
    }
    // Records an event name, for checking callback order.
    auto Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};
