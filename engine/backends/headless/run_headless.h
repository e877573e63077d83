#pragma once

// Headless backend: the frame loop of runs without a window, GL or sound device.
// Implements: stepping the engine by a fixed frame delta on its simulated clock, as fast as the machine allows,
// with the caller's work between frames. Limits: nothing is drawn and nothing is heard (the engine's silent
// audio output keeps track of what plays); real time is the sum of the fixed deltas. Depends on the core only.

#include <functional>

namespace engine {

class Engine;

struct HeadlessRunHooks {
  // The delta of the frame about to run (a recorded run's own frames); empty: every frame takes the fixed delta.
  std::function<float()> frameDelta;
  // Before a frame that will end at real time `frameEnd`; true ends the run before it.
  std::function<bool(double frameEnd)> beforeFrame;
  // After a frame; true ends the run.
  std::function<bool()> afterFrame;
};

// Steps `engine` (built with EngineOptions::simulatedClock) by `frameDelta` seconds a frame (or by the deltas the
// hooks give) until a hook ends it.
void RunHeadless(Engine& engine, float frameDelta, const HeadlessRunHooks& hooks);

}  // namespace engine
