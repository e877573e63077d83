#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bench/allocation_counter.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 20000;

// The follower's aiming rig is authored; the benchmark sets it as content would.
class CharacterWalker : public game::ModuleForMovingThroughSpecifiedPoints {
 public:
  void UseRig(game::RotatingTheObjectWhenTouch& rig) {
    RotatingTheObjectWhenTouch = engine::Ref<game::RotatingTheObjectWhenTouch>(&rig);
  }
};

// Warms the engine up (the capacities of the scheduler's, tweener's and listeners' lists), then steps one frame
// per iteration, each after `beforeFrame`.
template <class BeforeFrame>
void CountAllocationsPerFrame(benchmark::State& state, engine::Engine& engine, BeforeFrame beforeFrame) {
  for (int i = 0; i < 1000; ++i) {
    beforeFrame();
    engine.Step(kFrame);
  }
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    beforeFrame();
    engine.Step(kFrame);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// The player's character walking a long zig-zag route of pass-through points (legs of about twelve frames, two
// frames of rest at each point), turning on every leg, its rig holding the heading of the point ahead.
void BM_WalkerCrossingALongRoute(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneObject& body = engine.CreateObject("walker");
  auto* walker = body.AddComponent<CharacterWalker>();
  auto* rig = engine.CreateObject("rig", &body.GetTransform()).AddComponent<game::RotatingTheObjectWhenTouch>();
  walker->UseRig(*rig);
  const int points = kMeasuredFrames / 8 + 200;
  for (int i = 0; i < points; ++i) {
    engine::SceneObject& object = engine.CreateObject("point " + std::to_string(i));
    const glm::vec3 position{(i % 2) * 0.6f, 0.0f, 0.8f * static_cast<float>(i + 1)};
    object.GetTransform().SetPositionAndRotation(position, engine::QuatFromEuler({0, (i % 2) ? 30.0f : -30.0f, 0}));
    auto* point = object.AddComponent<game::AIPathPoint>();
    point->MovementCharacteristics.Speed = 5.0f;
    walker->AllPathPoints.emplace_back(point);
  }
  engine.Step(kFrame);
  walker->StartMovingThroughPoints();
  CountAllocationsPerFrame(state, engine, [] {});
  if (!walker->IsStarting || walker->AllPathPoints.empty()) state.SkipWithError("the route ran out");
}
BENCHMARK(BM_WalkerCrossingALongRoute)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The aiming rig with a finger dragging every frame, an auto-aim target and the walking hold: every frame starts a
// fresh easing tween.
void BM_AimingRigEachFrame(benchmark::State& state) {
  engine::Engine engine;
  auto* rig = engine.CreateObject("rig").AddComponent<game::RotatingTheObjectWhenTouch>();
  engine::SceneObject& target = engine.CreateObject("target");
  target.GetTransform().SetPosition({5, 1, 20});
  rig->AimTarget = engine::Ref<engine::SceneObject>(&target);
  rig->SetFixItAtCertainAngleForXAxis(true, 10.0f);
  glm::vec2 finger{400, 300};
  engine.GetInput().PressFinger(0, finger);
  int frame = 0;
  CountAllocationsPerFrame(state, engine, [&] {
    finger.x += (++frame % 40 < 20) ? 3.0f : -3.0f;
    engine.GetInput().MoveFinger(0, finger);
  });
}
BENCHMARK(BM_AimingRigEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
