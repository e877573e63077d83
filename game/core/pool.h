#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/common_events.h"
#include "game/core/pool_empty_behaviour.h"

namespace game {

// A stock of instances of one template, created in advance, handed out and taken back. Every instance bears the
// template's name, which is also the pool's key in its PoolManager.
class Pool : public engine::Component {
 public:
  std::shared_ptr<const engine::Template> Template;
  int CountToAllocateInStart = 10;
  // Oldest returned first. Vectors sized for every instance of the pool, so that taking and returning never
  // allocates; pools hold tens of instances, so erasing from the front is cheap.
  std::vector<engine::Ref<engine::SceneObject>> InsideInstances;
  // In the order handed out: the first has been out the longest.
  std::vector<engine::Ref<engine::SceneObject>> OutsideInstances;
  bool ChangeActiveState = true;
  bool ChangeParent = false;
  PoolEmptyBehaviour EmptyBehaviour = PoolEmptyBehaviour::AllocateMore;
  int CountToAllocateIfReachedLimit = 1;
  SceneObjectEvent InstanceTaking;
  SceneObjectEvent InstanceTaken;
  SceneObjectEvent InstanceReturning;
  SceneObjectEvent InstanceReturned;

  const std::string& InternInstanceName() const { return _internInstanceName; }
  void SetInternInstanceName(std::string name) { _internInstanceName = std::move(name); }

  // Prepares the pool once; returns InternInstanceName.
  const std::string& Initialize();
  void Allocate(int count);
  // Empty when the pool has nothing to hand out.
  engine::Ref<engine::SceneObject> TakeFromPool();
  void ReturnToPool(engine::SceneObject& instance);

 protected:
  void Awake() override;

 private:
  const engine::Template& RequiredTemplate() const;
  // Instances destroyed by someone else are no longer instances of the pool.
  void ForgetDestroyedAtFront();
  // Room in both lists for every instance, so that no take or return reallocates them.
  void ReserveForInstances(std::size_t count);

  std::string _internInstanceName;
  bool _isInitialized = false;
};

}  // namespace game
