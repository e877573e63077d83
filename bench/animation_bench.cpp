/*
 * Measures the time and heap allocations of an engine frame in which many animators pose their
 * children. Two clips built in code go into one controller that all the animators share, with a
 * single Bool driving the transitions both ways. The benchmark flips that Bool as frames go by, so
 * the timed frames mix plain playback with cross-fades.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/animation/animator.h"
#include "engine/runtime/engine.h"

namespace {

constexpr int kAnimators = 50;
constexpr int kChildren = 5;
constexpr float kFrame = 1.0f / 60.0f;

// Names both the clips' paths and the scene's child objects, so the two must keep coming from here
// to match.
std::string ChildPath(int child) { return "Part" + std::to_string(child); }

// Every child moves and turns; `lift` tells the two clips apart.
std::shared_ptr<const engine::AnimationClip> Clip(float lift, float length) {
  engine::AnimationClip clip;
  for (int c = 0; c < kChildren; ++c) {
    engine::AnimatedChild child;
    child.Path = ChildPath(c);
    // The position ends where it began, while rotation and scale do not. For lift 0.05, length 0.5
    // and child 2, the middle key is (0, 0.05, 0.2) at 0.25 s.
    child.Position = {{0.0f, {0, 0, 0}}, {length * 0.5f, {0, lift, 0.1f * c}}, {length, {0, 0, 0}}};
    child.Rotation = {{0.0f, engine::QuatFromEuler({0, 0, 0})}, {length, engine::QuatFromEuler({lift * 30, 10, 0})}};
    child.Scale = {{0.0f, glm::vec3(1)}, {length, glm::vec3(1 + lift)}};
    clip.Children.push_back(std::move(child));
  }
  clip.Link();
  return std::make_shared<const engine::AnimationClip>(std::move(clip));
}

std::shared_ptr<const engine::AnimatorController> RunAndAim() {
  engine::AnimatorController controller;
  controller.Bools = {{"Aim", false}};
  const auto when = [](engine::AnimatorConditionTest test) {
    return std::vector<engine::AnimatorCondition>{{"Aim", test, 0.0f}};
  };
  // The two transitions test the same Bool in opposite ways, so each flip sends the animators to
  // the other state.
  controller.States = {
      {"Run", Clip(0.05f, 0.5f), 1.0f, true, {{"Aim", when(engine::AnimatorConditionTest::IsTrue), 0.2f, 0, false}}},
      {"Aim", Clip(0.2f, 0.3f), 1.0f, false, {{"Run", when(engine::AnimatorConditionTest::IsFalse), 0.2f, 0, false}}},
  };
  controller.Link();
  return std::make_shared<const engine::AnimatorController>(std::move(controller));
}

// One frame of 50 animators posing five children each; every half second they all start a cross-fade.
void BM_FrameWithFiftyAnimators(benchmark::State& state) {
  engine::Engine engine;
  const auto controller = RunAndAim();
  std::vector<engine::Animator*> animators;
  for (int a = 0; a < kAnimators; ++a) {
    engine::SceneObject& root = engine.CreateObject("Character");
    for (int c = 0; c < kChildren; ++c) engine.CreateObject(ChildPath(c), &root.GetTransform());
    engine::Animator& animator = *root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    animators.push_back(&animator);
  }
  const int aim = engine::Animator::StringToHash("Aim");
  int frame = 0;
  const auto step = [&] {
    // Counting before the test puts the first flip at frame 30: 30 / 30 is odd and sets Aim, 60 /
    // 30 is even and clears it.
    if (++frame % 30 == 0) {
      for (engine::Animator* animator : animators) animator->SetBool(aim, (frame / 30) % 2 == 1);
    }
    engine.Step(kFrame);
  };
  // Warm up: a few cross-fades each way.
  for (int i = 0; i < 240; ++i) step();
  // Read after the warm-up to leave out setup. Its 240 frames hold eight flips and end with Aim
  // false, so the next flip falls on the 30th timed frame.
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) step();
  // This is an average: one allocation per animator at each flip would show as about 1.67, not 50.
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kAnimators);
}

BENCHMARK(BM_FrameWithFiftyAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
