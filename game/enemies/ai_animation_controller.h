#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace engine::content {
class Registry;
}

namespace game {

class UnitWeapon;

// Writes an enemy's state into its animation controller's parameters (walking, aiming, shooting, death, weapon
// kind) and plays the muzzle flash of its current weapon when a missile is fired.
class AIAnimationController : public engine::Component {
 public:
  static constexpr int HorizontalHash = engine::Animator::StringToHash("Horizontal");
  static constexpr int AimHash = engine::Animator::StringToHash("Aim");
  static constexpr int ShootingHash = engine::Animator::StringToHash("Shooting");
  static constexpr int DeadHash = engine::Animator::StringToHash("Dead");
  static constexpr int GunTypeHash = engine::Animator::StringToHash("GunType");

  // "Horizontal": the walking value, negative when the path is walked backwards, 0 when standing.
  void SetMovement(float value);
  void SetAim(float value);
  void SetShooting(bool value);
  void SetDead(bool value);
  void SetGunType(float value);
  // Listener of the weapon's MissileCreated: plays the muzzle effect of the weapon current at that moment.
  void OnShot(const engine::Ref<engine::SceneObject>& missile);

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  void Awake() override;
  void Start() override { SetShooting(false); }

  // Both looked up among this object's components and children at creation.
  engine::Ref<engine::Animator> Animator;
  engine::Ref<game::UnitWeapon> UnitWeapon;
};

}  // namespace game
