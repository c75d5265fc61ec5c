#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/loop/Engine.h"

namespace testsupport {

// A fresh headless engine per test (null renderer, in-memory settings, seeded random source).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(12345);
        engine_ = std::make_unique<engine::Engine>(Options());
    }
    void TearDown() override { engine_.reset(); }
    virtual engine::EngineOptions Options() { return {}; }

    // Runs n frames of dt seconds.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_->Step(dt);
    }
    engine::Engine& Eng() { return *engine_; }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
