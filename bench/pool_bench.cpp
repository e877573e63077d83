#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/runtime/engine.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"

namespace {

class Shell : public engine::Template {
 public:
  const std::string& Name() const override { return name_; }
  engine::SceneObject& Build(engine::Engine& engine, engine::Scene& scene, engine::Transform* parent) const override {
    return engine.CreateObjectIn(scene, name_, parent);
  }

 private:
  std::string name_ = "Shell";
};

// One hand-out and one return through the pool manager, as the spawner and the weapons use it.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  engine::Engine engine;
  auto shell = std::make_shared<Shell>();
  {
    // Made under construction, so that the pool's creation step runs once its template is set.
    engine::Engine::ConstructionScope scope(engine);
    engine::SceneObject& holder = engine.CreateObject("Pools");
    holder.AddComponent<game::Pool>()->Template = shell;
    holder.AddComponent<game::PoolManager>();
  }
  engine.Step(1.0f / 60.0f);
  const std::size_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Ref<engine::SceneObject> instance = game::PoolManager::Instantiate(*shell, {1, 2, 3}, {1, 0, 0, 0});
    game::PoolManager::Destroy(*instance);
  }
  state.counters["allocs_per_cycle"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kNanosecond);

}  // namespace
