#pragma once

#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/core/pool.h"

namespace game {

// Gathers the pools on its scene object and offers instantiation and destruction through them. The static
// operations work on the manager created last. Pools are found by name: a missing one throws std::out_of_range.
class PoolManager : public engine::Component {
 public:
  static bool HasPoolForObject(const engine::SceneObject& object);
  static bool HasPoolForTemplate(const engine::Template& source);
  // Empty when the pool has nothing to hand out; the placement is then skipped.
  static engine::Ref<engine::SceneObject> Instantiate(const engine::Template& source);
  static engine::Ref<engine::SceneObject> Instantiate(const engine::Template& source, glm::vec3 position,
                                                      glm::quat rotation);
  static engine::Ref<engine::SceneObject> Instantiate(const engine::Template& source, glm::vec3 position,
                                                      glm::quat rotation, engine::Transform& parent);
  // An instance of the template's pool, handed out or not, for reading what its instances carry; the pool makes
  // one when it has none. Empty only when it cannot.
  static engine::Ref<engine::SceneObject> SampleInstance(const engine::Template& source);
  // Returns the instance to its pool now, or after `seconds` of scaled game time.
  static void Destroy(engine::SceneObject& instance);
  static void Destroy(engine::SceneObject& instance, float seconds);

  engine::Routine DelayedDestroy(engine::Ref<engine::SceneObject> instance, float seconds);

 protected:
  void Awake() override;

 private:
  // Throws std::logic_error when no manager exists.
  static PoolManager& Current();
  Pool& PoolNamed(const std::string& name) const;

  static inline engine::Ref<PoolManager> _instance;
  std::map<std::string, engine::Ref<Pool>> _pools;
};

}  // namespace game
