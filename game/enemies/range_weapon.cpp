/*
 * Turns an attack into a delayed shot: the base step sets the cool-down, its routine is awaited,
 * and only then is the muzzle turned, a missile taken from the pool and MissileCreated raised. The
 * aim therefore uses the player's position at the end of the wait, not at the call to Attack.
 * Start subscribes the two controllers that Awake has looked up, so the lookup has to come first.
 */
#include "game/enemies/range_weapon.h"

#include <stdexcept>

#include "engine/scene/transform.h"
#include "engine/services/random.h"
#include "game/core/pool_manager.h"
#include "game/core/required_reference.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/missile_behaviour.h"
#include "game/enemies/weapon.h"
#include "game/player/character_controller.h"

namespace game {

void RangeWeapon::Awake() {
  UnitWeapon::Awake();
  if (!AIAnimationController) AIAnimationController = GetComponentInChildren<game::AIAnimationController>();
  if (!AISoundController) AISoundController = GetComponentInChildren<game::AISoundController>();
}

void RangeWeapon::Start() {
  UnitWeapon::Start();
  MissileCreated.Subscribe(&Required(AIAnimationController, "AIAnimationController"), &AIAnimationController::OnShot);
  MissileCreated.Subscribe(&Required(AISoundController, "AISoundController"), &AISoundController::PlaySoundOfGunshot);
}

void RangeWeapon::Attack() { FireAfterCoolDown(); }

engine::AsyncVoid RangeWeapon::FireAfterCoolDown() {
  const engine::Ref<RangeWeapon> self(this);
  UnitWeapon::Attack();
  co_await CheckCoolDownTime();
  // The weapon can be destroyed during the wait, so the reference is tested before any member is
  // touched again.
  if (!self) co_return;
  const engine::Ref<engine::SceneObject> missile = self->InstantiateMissile();
  // An empty result raises nothing, so listeners never react to a shot that produced no missile.
  if (missile) self->MissileCreated.Raise(missile);
}

engine::Ref<engine::SceneObject> RangeWeapon::InstantiateMissile() {
  const glm::vec3 target = GenerateRandomAimingPoint(ShootingAccuracy);
  engine::Transform& muzzle =
      Required(Required(Weapon, "Weapon").BulletDeparturePoint, "BulletDeparturePoint").GetTransform();
  // A zero-length direction gives no rotation to look along; when the target is exactly at the
  // muzzle, the previous rotation is kept.
  if (target != muzzle.Position()) muzzle.SetRotation(engine::LookRotation(target - muzzle.Position()));
  if (!MissileTemplate) throw std::logic_error("missing MissileTemplate");
  const engine::Ref<engine::SceneObject> missile =
      PoolManager::Instantiate(*MissileTemplate, muzzle.Position(), muzzle.Rotation());
  if (!missile) return missile;
  MissileBehaviour* behaviour = missile->GetComponent<MissileBehaviour>();
  if (!behaviour) {
    // Handed back before the throw, since nobody would hold the missile afterwards to return it.
    PoolManager::Destroy(*missile);
    throw std::logic_error("missile '" + missile->Name() + "' has no MissileBehaviour");
  }
  missile->SetLayer(Owner().Layer());
  behaviour->DestoyObject();
  return missile;
}

void RangeWeapon::ChangeStatusDeath(bool value) { UnitWeapon::IsDeathStatusChanger(value); }

// With the player at x = 10 and a coefficient of 5, x is drawn between 5 and 15; a coefficient of
// 0 aims at the player's own position.
glm::vec3 RangeWeapon::GenerateRandomAimingPoint(float coefficient) const {
  const glm::vec3 player = Required(CharacterController::Instance(), "CharacterController").GetTransform().Position();
  engine::Random& random = engine::Random::Global();
  // One draw per statement: the order of the draws is fixed.
  const float x = random.Range(player.x - coefficient, player.x + coefficient);
  const float y = random.Range(player.y - coefficient, player.y + coefficient);
  return {x, y, player.z};
}

}  // namespace game
