#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "allocation_counter.h"
#include "engine/backends/desktop/window.h"
#include "engine/backends/gl/particle_batch.h"
#include "engine/backends/gl/particle_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/particle_effects.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace {

// Thirty effects at their steady particle count (smoke, sparks and flashes, a third of them additive and a third
// in local space) in front of a camera at the origin.
void AddEffects(engine::Engine& engine) {
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject& object = engine.CreateObject("effect");
    object.GetTransform().SetPosition(
        {static_cast<float>(i % 6) * 2.0f - 5.0f, 0.0f, 5.0f + static_cast<float>(i / 6)});
    auto& effect = *object.AddComponent<engine::ParticleEffect>();
    effect.emissionRate = 60.0f;
    effect.burstCount = 10;
    effect.duration = 0.5f;
    effect.lifetime = 1.0f;
    effect.startSpeed = 1.5f;
    effect.spreadAngle = 40.0f;
    effect.gravityFactor = -0.05f;
    effect.blend = i % 3 == 0 ? engine::ParticleBlend::Additive : engine::ParticleBlend::Alpha;
    if (i % 3 == 1) effect.simulationSpace = engine::SimulationSpace::Local;
    effect.Play();
  }
  // Warm up: the effects reach their steady count.
  for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
}

// One frame of the particle renderer's CPU side: the effects packed by blend mode and the alpha-blended ones
// sorted far to near, as the renderer does before its upload.
void BM_ParticleBatchFill(benchmark::State& state) {
  engine::Engine engine;
  AddEffects(engine);
  engine::ParticleBatch batch;
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
    batch.Fill(engine.GetParticleEffects().Active(), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    benchmark::DoNotOptimize(batch.All().data());
  }
  const double allocations = static_cast<double>(bench::AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["particles"] = static_cast<double>(batch.All().size());
  state.counters["additive"] = static_cast<double>(batch.Additive().size());
}
BENCHMARK(BM_ParticleBatchFill)->Unit(benchmark::kMicrosecond);

// The same frame drawn: packing, upload and the two instanced draws into an offscreen window (Mesa's software
// driver without a display), waiting for the driver to finish. Counts what the GL driver allocates as well.
void BM_ParticleRendererDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<engine::Window> window;
  try {
    engine::WindowOptions options{640, 360, "particles"};
    options.allowInvisible = true;  // the offscreen driver is fine for measuring
    window = std::make_unique<engine::Window>(options);
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return;
  }
  engine::ParticleRenderer particles(window->Api());
  engine::Engine engine;
  engine::SceneObject& eye = engine.CreateObject("Camera");
  eye.SetTag("MainCamera");
  const engine::Camera& camera = *eye.AddComponent<engine::Camera>();
  AddEffects(engine);
  const glm::ivec2 size = window->DrawableSize();
  glViewport(0, 0, size.x, size.y);
  const auto frame = [&] {
    engine.Step(1.0f / 60.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles.Draw(engine.GetParticleEffects(), camera);
    glFinish();
  };
  // The driver settles its own buffers in the first frames.
  for (int i = 0; i < 10; ++i) frame();
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  const double allocations = static_cast<double>(bench::AllocationCount() - before);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
  state.counters["draw_calls"] = particles.DrawCalls();
}
BENCHMARK(BM_ParticleRendererDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
