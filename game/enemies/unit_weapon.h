#pragma once

#include <memory>

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIBrain;
class Weapon;

// An enemy's weapon: its owner, its model, the cool-down of an attack and the missile it fires. Only derived
// weapons are placed in scenes.
class UnitWeapon : public engine::Component {
 public:
  // The owning enemy's brain, looked up among this object's components and children at creation; a weapon
  // without one counts its owner alive.
  engine::Ref<game::AIBrain> Brain;
  // Looked up among this object's components and children at creation.
  engine::Ref<game::Weapon> Weapon;
  float CoolDownTime = 1.0f;
  float CoolDownTimeLeft = 0.0f;
  // A pool for it must exist on the level's pool manager.
  std::shared_ptr<const engine::Template> MissileTemplate;

  // Starts the cool-down, CoolDownTimeLeft becoming CoolDownTime, unless the brain is dead.
  virtual void Attack();
  // Counts CoolDownTimeLeft down to 0 by the frame delta, one frame at a time; ends at once when it is 0. Ends
  // too when the weapon is destroyed, since it runs on the process-wide runner, not on the weapon.
  engine::Routine CheckCoolDownTime();
  // The weapon whose muzzle effect a shot plays; null when there is none.
  virtual game::Weapon* GetCurrentWeapon() const;

  // Writes the brain's dead flag and nothing else, for authored bindings; the kill is the brain's Killed.
  virtual void IsDeathStatusChanger(bool value);

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  UnitWeapon() = default;

  void Awake() override;
  // Shows the weapon model.
  void Start() override;
};

}  // namespace game
