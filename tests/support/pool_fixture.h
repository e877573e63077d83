#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "game/core/pool.h"
#include "support/code_template.h"
#include "support/engine_fixture.h"

namespace testing_support {

// Counts the lifecycle steps of a pooled instance.
class PoolLifecycleProbe : public engine::Component {
 public:
  int awakes = 0;
  int enables = 0;
  int disables = 0;

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Pools of a code template whose instances carry a PoolLifecycleProbe, configured before their creation step runs.
class PoolFixture : public EngineTest {
 protected:
  std::shared_ptr<CodeTemplate> MakeTemplate(std::string name) {
    return std::make_shared<CodeTemplate>(std::move(name),
                                          [](engine::SceneObject& root) { root.AddComponent<PoolLifecycleProbe>(); });
  }

  // A pool on a new object named "pools"; it initialises once `configure` has set it up.
  game::Pool& MakePool(const std::function<void(game::Pool&)>& configure = {}) {
    engine::Engine::ConstructionScope scope(Engine());
    return AddPool(Engine().CreateObject("pools"), enemy, configure);
  }

  // For objects still under construction (inside a ConstructionScope), so that the pool's creation step runs
  // after `configure`.
  static game::Pool& AddPool(engine::SceneObject& object, std::shared_ptr<const engine::Template> source,
                             const std::function<void(game::Pool&)>& configure = {}) {
    game::Pool& pool = *object.AddComponent<game::Pool>();
    pool.Template = std::move(source);
    if (configure) configure(pool);
    return pool;
  }

  // The objects behind a pool's instance list (null for a destroyed one).
  template <class Container>
  static std::vector<engine::SceneObject*> Live(const Container& refs) {
    std::vector<engine::SceneObject*> live;
    for (const engine::Ref<engine::SceneObject>& ref : refs) live.push_back(ref.Get());
    return live;
  }

  std::shared_ptr<CodeTemplate> enemy = MakeTemplate("Enemy");
};

}  // namespace testing_support
