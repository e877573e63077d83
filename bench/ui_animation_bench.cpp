#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "game/ui/change_scale.h"
#include "game/ui/slider_animation.h"
#include "game/ui/ui_animation_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts the pulse of the interface's prompt texts, as the animation controller does for its two.
class PulsingPrompts : public game::UIAnimationController {
 public:
  void Pulse(engine::SceneObject& text) { StartRoutine(AnimateAnInterfaceObject(text)); }
};

// The interface's endless animations in steady play: two pulsing prompts, a grow-and-shrink badge and a
// back-and-forth hand, each starting new tweens and routines every second or two.
void BM_InterfaceAnimationsInSteadyPlay(benchmark::State& state) {
  engine::Engine engine;
  auto* animations = engine.CreateObject("Animations").AddComponent<PulsingPrompts>();
  animations->Pulse(engine.CreateObject("Information"));
  animations->Pulse(engine.CreateObject("TextAboutBeginningOfRound"));
  engine.CreateObject("Badge").AddComponent<game::ChangeScale>();
  engine.CreateObject("Hand").AddComponent<game::SliderAnimation>();
  // Warm up past a few cycles of each: the pools of tweens, sequences and routine frames reach their sizes.
  for (int i = 0; i < 1000; ++i) engine.Step(kFrame);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) engine.Step(kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InterfaceAnimationsInSteadyPlay)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
