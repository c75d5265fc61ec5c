#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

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
