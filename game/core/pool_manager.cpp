/*
 * Maps template names to the pools on its scene object and serves static calls through the current
 * manager. An instance bears its template's name, so a template and an instance lead to the same
 * pool. Instantiate takes from that pool and then places the result, while Destroy gives the
 * instance back, at once or from a routine. Awake must have run before the static calls, which
 * throw without a manager.
 */
#include "game/core/pool_manager.h"

#include <stdexcept>

#include "game/core/wait_cached.h"

namespace game {

void PoolManager::Awake() {
  for (Pool* pool : Owner().GetComponents<Pool>()) {
    // The pool's own Awake may not have run yet, so it is prepared here to obtain its name.
    // Initialize works once, so the later call has no effect.
    const std::string& name = pool->Initialize();
    if (!_pools.try_emplace(name, pool).second) {
      throw std::invalid_argument("PoolManager '" + Owner().Name() + "' has two pools for '" + name + "'");
    }
  }
  // Reached after the pools are registered, so a duplicate name that throws leaves the previous
  // manager current.
  _instance = this;
}

PoolManager& PoolManager::Current() {
  if (!_instance) throw std::logic_error("no PoolManager exists");
  return *_instance;
}

Pool& PoolManager::PoolNamed(const std::string& name) const {
  // An unknown name throws std::out_of_range from at(), and a destroyed pool, whose entry remains
  // in the map, reads as null and throws the same type below.
  Pool* pool = _pools.at(name).Get();
  if (pool == nullptr) throw std::out_of_range("the pool for '" + name + "' was destroyed");
  return *pool;
}

bool PoolManager::HasPoolForObject(const engine::SceneObject& object) {
  return Current()._pools.contains(object.Name());
}

bool PoolManager::HasPoolForTemplate(const engine::Template& source) {
  return Current()._pools.contains(source.Name());
}

engine::Ref<engine::SceneObject> PoolManager::Instantiate(const engine::Template& source) {
  return Current().PoolNamed(source.Name()).TakeFromPool();
}

engine::Ref<engine::SceneObject> PoolManager::Instantiate(const engine::Template& source, glm::vec3 position,
                                                          glm::quat rotation) {
  engine::Ref<engine::SceneObject> instance = Instantiate(source);
  // The instance has already been activated and announced by the pool when it is placed here.
  if (instance) instance->GetTransform().SetPositionAndRotation(position, rotation);
  return instance;
}

engine::Ref<engine::SceneObject> PoolManager::Instantiate(const engine::Template& source, glm::vec3 position,
                                                          glm::quat rotation, engine::Transform& parent) {
  engine::Ref<engine::SceneObject> instance = Instantiate(source, position, rotation);
  // Parented after placement and keeping the world transform, so position and rotation are world
  // values, not relative to parent.
  if (instance) instance->GetTransform().SetParent(&parent, true);
  return instance;
}

engine::Ref<engine::SceneObject> PoolManager::SampleInstance(const engine::Template& source) {
  Pool& pool = Current().PoolNamed(source.Name());
  const auto firstLive = [&pool]() -> engine::Ref<engine::SceneObject> {
    for (const engine::Ref<engine::SceneObject>& instance : pool.InsideInstances) {
      if (instance) return instance;
    }
    for (const engine::Ref<engine::SceneObject>& instance : pool.OutsideInstances) {
      if (instance) return instance;
    }
    return {};
  };
  // The instance is only looked up, not taken, so it stays in its list and may be in use.
  if (engine::Ref<engine::SceneObject> instance = firstLive()) return instance;
  // Allocate leaves the new instance in the inside list, where the second search finds it.
  pool.Allocate(1);
  return firstLive();
}

void PoolManager::Destroy(engine::SceneObject& instance) {
  Current().PoolNamed(instance.Name()).ReturnToPool(instance);
}

void PoolManager::Destroy(engine::SceneObject& instance, float seconds) {
  PoolManager& manager = Current();
  // The routine is started on the manager and holds a Ref, so the instance may be destroyed during
  // the wait. The pool is looked up by the name the instance has when the wait ends.
  manager.StartRoutine(manager.DelayedDestroy(engine::Ref<engine::SceneObject>(&instance), seconds));
}

engine::Routine PoolManager::DelayedDestroy(engine::Ref<engine::SceneObject> instance, float seconds) {
  co_await WaitCached::WaitForSeconds(seconds);
  // An instance destroyed meanwhile has nothing left to return.
  if (engine::SceneObject* alive = instance.Get()) PoolNamed(alive->Name()).ReturnToPool(*alive);
}

}  // namespace game
