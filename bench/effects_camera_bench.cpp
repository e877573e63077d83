/*
 * Measures the time and heap allocations of an engine frame that runs particle effects together
 * with camera noise. The scene is a tagged main camera plus a separate rig that carries the
 * virtual camera, its noise and the effects as children. Everything is built and stepped before
 * the first count is read, so the counter reflects steady frames.
 */
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/effects/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"

namespace {

// One frame with 20 looping effects at their steady particle count and the walking shake on the camera.
void BM_FrameWithEffectsAndCameraNoise(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneObject& mainCamera = engine.CreateObject("Main Camera");
  mainCamera.SetTag("MainCamera");
  mainCamera.AddComponent<engine::Camera>();
  engine::SceneObject& rig = engine.CreateObject("Rig");
  rig.AddComponent<engine::VirtualCamera>();
  auto& noise = *rig.AddComponent<engine::CameraNoise>();
  noise.AmplitudeGain = 0.5f;
  noise.FrequencyGain = 10.0f;
  for (int i = 0; i < 20; ++i) {
    auto& effect = *engine.CreateObject("effect", &rig.GetTransform()).AddComponent<engine::ParticleEffect>();
    effect.emissionRate = 60.0f;
    effect.burstCount = 10;
    effect.duration = 0.5f;
    effect.lifetime = 1.0f;
    effect.spreadAngle = 20.0f;
    effect.gravityFactor = 0.3f;
    effect.Play();
  }
  // Warm up: Start steps, and the effects reach their steady count.
  for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
  // The 120 steps above last two seconds, twice the particle lifetime, so particles are expiring
  // as well as appearing by now.
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // The difference is taken before the counter entry is created, since adding that entry may
  // itself allocate.
  const double allocations = static_cast<double>(bench::AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithEffectsAndCameraNoise)->Unit(benchmark::kMicrosecond);

}  // namespace
