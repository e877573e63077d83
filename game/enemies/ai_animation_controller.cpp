/*
 * Forwards each state value to the animator under a hash computed from the parameter's name, and
 * plays a muzzle effect on each shot. Awake fills in whichever references are unset, and a setter
 * that finds no animator throws rather than skipping the write.
 */
#include "game/enemies/ai_animation_controller.h"

#include <stdexcept>

#include "game/core/required_reference.h"
#include "game/enemies/unit_weapon.h"
#include "game/enemies/weapon.h"

namespace game {

void AIAnimationController::Awake() {
  if (!Animator) Animator = GetComponentInChildren<engine::Animator>();
  if (!UnitWeapon) UnitWeapon = GetComponentInChildren<game::UnitWeapon>();
}

void AIAnimationController::SetMovement(float value) { Required(Animator, "Animator").SetFloat(HorizontalHash, value); }

void AIAnimationController::SetAim(float value) { Required(Animator, "Animator").SetFloat(AimHash, value); }

void AIAnimationController::SetShooting(bool value) { Required(Animator, "Animator").SetBool(ShootingHash, value); }

void AIAnimationController::SetDead(bool value) { Required(Animator, "Animator").SetBool(DeadHash, value); }

void AIAnimationController::SetGunType(float value) { Required(Animator, "Animator").SetFloat(GunTypeHash, value); }

void AIAnimationController::OnShot(const engine::Ref<engine::SceneObject>& /*missile*/) {
  game::Weapon* weapon = Required(UnitWeapon, "UnitWeapon").GetCurrentWeapon();
  // GetCurrentWeapon returns a plain pointer, which Required does not take, so the null check is
  // written out with the same exception type.
  if (!weapon) throw std::logic_error("missing the current Weapon");
  Required(weapon->WeaponEffect, "WeaponEffect").Play();
}

}  // namespace game
