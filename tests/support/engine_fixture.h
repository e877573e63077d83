#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace testing_support {

// A fresh headless engine per test, stepped with a fixed frame delta.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EngineTest() : engine_(std::make_unique<engine::Engine>()) {}
  // The engine goes first, while the fixture's own members that components may use still exist.
  void TearDown() override { engine_.reset(); }

  engine::Engine& Engine() { return *engine_; }
  void Step(int frames = 1, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) engine_->Step(delta);
  }
  // Steps until `seconds` of real time have passed (rounded up to whole frames).
  void StepSeconds(double seconds, float delta = kFrame) {
    const double end = engine_->Clock().realTime + seconds - 1e-9;
    while (engine_->Clock().realTime < end) engine_->Step(delta);
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
