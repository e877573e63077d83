#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/backends/gl/draw_list.h"
#include "engine/backends/gl/shadow_fit.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/runtime/engine.h"

namespace {

// The renderer's CPU side of a frame, without the GPU: fitting the shadow map, gathering its casters and the
// camera's visible renderers into instance batches. The scene: 400 renderers of five meshes and eight materials
// over a 60 m square (a tenth of them translucent) and a camera turning round in its middle, so that what is
// visible changes every frame.
void BM_RenderGatherFourHundredRenderers(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  const engine::Camera& camera = *cameraObject.AddComponent<engine::Camera>();
  cameraObject.GetTransform().SetPosition({0, 1.7f, 0});
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < 8; ++i) materials.push_back(std::make_shared<engine::Material>());
  constexpr engine::PrimitiveMesh kMeshes[] = {engine::PrimitiveMesh::Box, engine::PrimitiveMesh::Sphere,
                                               engine::PrimitiveMesh::Cylinder, engine::PrimitiveMesh::Capsule,
                                               engine::PrimitiveMesh::Plane};
  for (int i = 0; i < 400; ++i) {
    engine::SceneObject& object = engine.CreateObject("Mesh");
    object.GetTransform().SetPosition({static_cast<float>(i % 20) * 3.0f - 30.0f, static_cast<float>(i % 3),
                                       static_cast<float>(i / 20) * 3.0f - 30.0f});
    auto& renderer = *object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = kMeshes[i % 5];
    renderer.material = materials[static_cast<std::size_t>(i % 8)];
    if (i % 10 == 0) renderer.tint.a = 0.5f;
  }
  engine.Step(1.0f / 60.0f);

  engine::DrawList visible;
  engine::DrawList casters;
  const engine::RenderWorld& world = engine.GetRenderWorld();
  float yaw = 0.0f;
  const auto frame = [&] {
    yaw += 1.5f;
    cameraObject.GetTransform().SetEulerAngles({10.0f, yaw, 0.0f});
    const engine::Transform& eye = camera.GetTransform();
    const engine::ShadowView shadow = engine::FitShadowView({eye.Position(), eye.Forward(), camera.fieldOfView,
                                                             camera.Aspect(), camera.nearClip, 40.0f,
                                                             {-0.4f, -1.0f, 0.6f}, 2048});
    casters.GatherCasters(world.MeshRenderers(), shadow.viewProjection);
    visible.GatherVisible(world.MeshRenderers(), camera.ProjectionMatrix() * camera.ViewMatrix(), eye.Position(),
                          1080.0f / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f)));
    benchmark::DoNotOptimize(visible.Instances().data());
    benchmark::DoNotOptimize(casters.Instances().data());
  };
  // A full turn first, so that the lists have met their largest frame.
  for (int i = 0; i < 240; ++i) frame();
  const std::size_t before = bench::AllocationCount();
  std::size_t instances = 0;
  for (auto _ : state) {
    frame();
    instances += visible.Instances().size();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / iterations;
  state.counters["visible_per_frame"] = static_cast<double>(instances) / iterations;
}
BENCHMARK(BM_RenderGatherFourHundredRenderers)->Unit(benchmark::kMicrosecond);

}  // namespace
