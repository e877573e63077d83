/*
 * Tells the content registry which enemy types authored content can name and which of their
 * members it can set, listen to or call. Each chain ties a text name to a member pointer: Field
 * for stored values, Property for a setter, Event for events and Operation for methods. The names
 * are string literals, independent of the C++ identifiers, so a member can be renamed in code
 * while its string stays, but changing a string affects the content that uses it.
 */
#include "game/enemies/enemies_registration.h"

#include "engine/content/registry.h"
#include "game/core/destroy_countdown.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/barrel.h"
#include "game/enemies/bomb_explode_effect.h"
#include "game/enemies/bullet.h"
#include "game/enemies/icon_changer.h"
#include "game/enemies/missile_behaviour.h"
#include "game/enemies/operating_mode.h"
#include "game/enemies/range_weapon.h"
#include "game/enemies/weapon.h"
#include "game/movement/ai_path_point.h"

namespace game {

// AIAnimationController, AIBrain and AIBrainHandler name this exact signature as a friend, so a
// change to it has to be repeated there to keep that access.
void RegisterEnemyComponents(engine::content::Registry& registry) {
  // These are the values UseControlMode switches on. A new mode needs an entry here before content
  // can name it, and a case there, since that switch has no default.
  registry.Enum<OperatingMode>("OperatingMode", {{"Patrol", OperatingMode::Patrol},
                                                 {"Freeze", OperatingMode::Freeze},
                                                 {"ReachEndPoint", OperatingMode::ReachEndPoint}});

  // The animator and the weapon are always looked up, never authored.
  registry.Component<AIAnimationController>("AIAnimationController")
      .Operation("SetMovement", &AIAnimationController::SetMovement)
      .Operation("SetAim", &AIAnimationController::SetAim)
      .Operation("SetShooting", &AIAnimationController::SetShooting)
      .Operation("SetDead", &AIAnimationController::SetDead)
      .Operation("SetGunType", &AIAnimationController::SetGunType)
      .Operation("OnShot", &AIAnimationController::OnShot);
  // Shot is required because nothing looks it up: the class has no Awake, and an unset Shot would
  // throw at the first gunshot.
  registry.Component<AISoundController>("AISoundController")
      .Field("Shot", &AISoundController::Shot, engine::content::kRequired)
      .Operation("PlaySoundOfGunshot", &AISoundController::PlaySoundOfGunshot);

  // AIAnimationController::OnShot plays WeaponEffect through Required, so an unset one would throw
  // at the first shot. WeaponTemplate carries no such mark and may be left out.
  registry.Component<Weapon>("Weapon")
      .Field("BulletDeparturePoint", &Weapon::BulletDeparturePoint, engine::content::kRequired)
      .Field("WeaponEffect", &Weapon::WeaponEffect, engine::content::kRequired)
      .Field("WeaponTemplate", &Weapon::WeaponTemplate);
  // The brain, the weapon model and the animation and sound controllers are looked up, never authored.
  registry.Component<RangeWeapon>("RangeWeapon")
      .Field("CoolDownTime", &RangeWeapon::CoolDownTime)
      .Field("CoolDownTimeLeft", &RangeWeapon::CoolDownTimeLeft)
      .Field("MissileTemplate", &RangeWeapon::MissileTemplate, engine::content::kRequired)
      .Field("ShootingAccuracy", &RangeWeapon::ShootingAccuracy)
      .Event("MissileCreated", &RangeWeapon::MissileCreated)
      .Operation("Attack", &RangeWeapon::Attack)
      .Operation("IsDeathStatusChanger", &RangeWeapon::IsDeathStatusChanger)
      .Operation("ChangeStatusDeath", &RangeWeapon::ChangeStatusDeath);

  // The path is set by the spawner and the other components are looked up; only the mode, the shot points, the
  // weapon and the hit chance are authored.
  registry.Component<AIBrain>("AIBrain")
      .Field("Mode", &AIBrain::Mode)
      .Event("DeathOccurred", &AIBrain::DeathOccurred)
      .Event("MadeHitOnThePlayer", &AIBrain::MadeHitOnThePlayer)
      .Field("ShotPoints", &AIBrain::ShotPoints)
      .Field("UnitWeapon", &AIBrain::UnitWeapon, engine::content::kRequired)
      .Field("ProbabilityOfHittingPlayer", &AIBrain::ProbabilityOfHittingPlayer)
      .Operation("Killed", &AIBrain::Killed)
      .Operation("SubscribeToEvents", &AIBrain::SubscribeToEvents)
      .Operation("StartMovingTowardsToTarget", &AIBrain::StartMovingTowardsToTarget)
      .Operation("OnDeath", &AIBrain::OnDeath)
      .Operation("OnRoundEnded", &AIBrain::OnRoundEnded)
      .Operation("Attack", &AIBrain::Attack);

  // The enum is nested in IconChanger but registered under its bare name, without the class.
  // Content can set IsActive below, and AIBrain::StopActing later writes false to the same field.
  registry.Enum<IconChanger::BehaviorOfIcon>(
      "BehaviorOfIcon", {{"HideWhenCameraLooking", IconChanger::BehaviorOfIcon::HideWhenCameraLooking},
                         {"AlwaysVisible", IconChanger::BehaviorOfIcon::AlwaysVisible}});
  // The authored rotation and scale and the shown state are taken before the first frame, never authored.
  registry.Component<IconChanger>("IconChanger")
      .Field("Behavior", &IconChanger::Behavior)
      .Field("BaseIcon", &IconChanger::BaseIcon)
      .Field("BodyRight", &IconChanger::BodyRight)
      .Field("BodyLeft", &IconChanger::BodyLeft)
      .Field("AnimationSpeed", &IconChanger::AnimationSpeed)
      .Field("IconPosition", &IconChanger::IconPosition)
      .Field("IsActive", &IconChanger::IsActive)
      .Operation("DetermineSideOfIconPosition", &IconChanger::DetermineSideOfIconPosition);

  // Bullet lists the same two members again under its own name, so an addition meant for both is
  // made in both chains.
  registry.Component<MissileBehaviour>("MissileBehaviour")
      .Field("MoveSpeed", &MissileBehaviour::MoveSpeed)
      .Operation("DestoyObject", &MissileBehaviour::DestoyObject);
  // Bullet inherits both members, so these pointers have the type of the base class that declares
  // them. Field and Operation must accept that, as they do for AIBrain's inherited Mode and
  // Killed.
  registry.Component<Bullet>("Bullet")
      .Field("MoveSpeed", &Bullet::MoveSpeed)
      .Operation("DestoyObject", &Bullet::DestoyObject);

  // The buffer is authored by its length.
  registry.Component<Barrel>("Barrel")
      .Field("ExplodeTemplate", &Barrel::ExplodeTemplate, engine::content::kRequired)
      .Field("LayerMask", &Barrel::LayerMask)
      .Field("ObjectsCheckZone", &Barrel::ObjectsCheckZone, engine::content::kRequired)
      .Property("Buffer", &Barrel::SetBufferLength)
      .Field("DestroyCountdown", &Barrel::DestroyCountdown)
      .Event("EnemyKilled", &Barrel::EnemyKilled)
      .Event("ExplosionOccurred", &Barrel::ExplosionOccurred)
      .Event("WentOff", &Barrel::WentOff)
      .Field("IsActive", &Barrel::IsActive)
      .Operation("Explode", &Barrel::Explode)
      .Operation("SearchObjectsNearby", &Barrel::SearchObjectsNearby)
      .Operation("InstantiateExplode", &Barrel::InstantiateExplode)
      .Operation("ReturnToDefaultState", &Barrel::ReturnToDefaultState);
  // Neither field is required, because Awake fills an unset one from the effect's own object.
  // Barrel::InstantiateExplode calls PlayAndDestroy directly, so content is not its only caller.
  registry.Component<BombExplodeEffect>("BombExplodeEffect")
      .Field("ExplodeEffect", &BombExplodeEffect::ExplodeEffect)
      .Field("DestroyCountdown", &BombExplodeEffect::DestroyCountdown)
      .Operation("PlayAndDestroy", &BombExplodeEffect::PlayAndDestroy);
}

}  // namespace game
