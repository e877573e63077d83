#pragma once

#include <glm/vec3.hpp>

#include "engine/routines/task.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/core/common_events.h"
#include "game/enemies/unit_weapon.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIAnimationController;
class AISoundController;

// The enemies' one weapon: an attack waits for the cool-down, aims the muzzle at a random point around the player,
// takes a missile from its pool and announces it. Missiles are for show; whether a shot hurts is rolled by the
// listeners of MissileCreated.
class RangeWeapon : public UnitWeapon {
 public:
  // Both looked up among this object's components and children at creation.
  engine::Ref<game::AIAnimationController> AIAnimationController;
  engine::Ref<game::AISoundController> AISoundController;
  // Half the side of the square around the player, in world x and y, that missiles are aimed into.
  float ShootingAccuracy = 5.0f;
  // Raised with each missile fired.
  SceneObjectEvent MissileCreated;

  // The base step, then once the cool-down has run out a missile and MissileCreated. The cool-down runs on the
  // process-wide runner whatever becomes of the owner meanwhile, so a dead enemy still fires its last missile;
  // only the weapon's own destruction ends the attack.
  void Attack() override;
  // Aims the muzzle, takes a missile from its pool there and starts the missile's countdown; empty when the pool
  // has none to give. A missile template without a MissileBehaviour goes back to its pool and fails the attack.
  virtual engine::Ref<engine::SceneObject> InstantiateMissile();
  // Writes the brain's dead flag and nothing else, for authored bindings.
  void ChangeStatusDeath(bool value);
  // A point in the square of half-side `coefficient` around the character, at the character's depth.
  glm::vec3 GenerateRandomAimingPoint(float coefficient) const;

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  void Awake() override;
  // The muzzle effect, then the gunshot, hear every missile.
  void Start() override;

 private:
  engine::AsyncVoid FireAfterCoolDown();
};

}  // namespace game
