/*
 * Describes the player's components to the content registry, so that content can set their fields,
 * connect their events and call their operations by name. Each entry pairs a string with a pointer
 * to a member, chained onto the component it belongs to, and no component is created or run here.
 * References marked kRequired are the ones the component's code cannot do without. The string is
 * separate from the C++ identifier: renaming a member leaves the content's name as it was, while
 * changing the string changes the name that content has to use.
 */
#include "game/player/player_registration.h"

#include "engine/content/registry.h"
#include "game/camera/camera_animator.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_animation_controller.h"
#include "game/player/character_controller.h"
#include "game/player/input_controller.h"
#include "game/player/input_trigger.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace game {

// CharacterControllerBehaviour declares this function a friend, which is what opens its protected
// fields and the private _possibilityShot to the entries below; a changed name or signature here
// must be repeated there. Some registered fields are start values that Start replaces: a pBullets
// of 3 written before it runs becomes 6, pLives becomes 3, _possibilityShot becomes false, and the
// rig's xCurrent becomes its heading at that moment. Fields such as WeaponReloadSpeed or yMaxLimit
// keep what was written.
void RegisterPlayerComponents(engine::content::Registry& registry) {
  // The events and both operations are inherited from InputControllerBehaviour, so their member
  // pointers have that base's type even though they are spelled with InputController.
  // RegisteringClicksOnAnEmptySpaceOnTheScreen has no entry because Start subscribes it to
  // TouchBegan in code. Calling TouchOccurred therefore runs the empty-space test as well,
  // although no finger is down.
  registry.Component<InputController>("InputController")
      .Field("_dontDestroyOnLoad", &InputController::_dontDestroyOnLoad)
      .Event("TouchStatusHasChanged", &InputController::TouchStatusHasChanged)
      .Event("TouchBegan", &InputController::TouchBegan)
      .Event("TouchMoved", &InputController::TouchMoved)
      .Event("TouchEnded", &InputController::TouchEnded)
      .Event("TouchingAnEmptySpace", &InputController::TouchingAnEmptySpace)
      .Operation("Vibrate", &InputController::Vibrate)
      .Operation("TouchOccurred", &InputController::TouchOccurred);

  // TimeToTrigger is read when the finger lifts, so a new value counts from the next lift: with 3,
  // a lift at 10 s raises NecessaryTimeHasPassed at 13 s. UsageDelay is left out, as Update starts
  // it and keeps its handle for cancelling. Deactivation also disables the component, and there is
  // no operation here that enables it again.
  registry.Component<InputTrigger>("InputTrigger")
      .Field("TimeToTrigger", &InputTrigger::TimeToTrigger)
      .Event("TouchStageBegan", &InputTrigger::TouchStageBegan)
      .Event("TouchStageEnded", &InputTrigger::TouchStageEnded)
      .Event("NecessaryTimeHasPassed", &InputTrigger::NecessaryTimeHasPassed)
      .Operation("Deactivation", &InputTrigger::Deactivation);

  using Character = CharacterController;
  using Mode = CharacterControllerBehaviour::ControllerModeEnum;
  // A new mode needs an entry here and a case in CharacterController::OnControllerModeChanged;
  // without the case it would be stored and reported but change nothing. Writing the
  // controllerMode field does not start a walk either, since OnMoving hangs on the event that
  // SetControllerMode raises.
  registry.Enum<Mode>("CharacterControllerBehaviour.ControllerModeEnum",
                      {{"OnShootingPosition", Mode::OnShootingPosition}, {"Moving", Mode::Moving}});
  // The stored counters are written straight into their fields, without raising their events. The routines
  // themselves are started through the operations that start them (ReturnAbilityToShootWithTimeout).
  registry.Component<Character>("CharacterController")
      .Field("_dontDestroyOnLoad", &Character::_dontDestroyOnLoad)
      .Field("controllerMode", &CharacterControllerBehaviour::controllerMode)
      .Field("_possibilityShot", &CharacterControllerBehaviour::_possibilityShot)
      .Field("pBullets", &CharacterControllerBehaviour::pBullets)
      .Field("pLives", &CharacterControllerBehaviour::pLives)
      .Field("pIsDead", &CharacterControllerBehaviour::pIsDead)
      .Field("TimeoutForReturningControlToPlayerAfterKilling",
             &Character::TimeoutForReturningControlToPlayerAfterKilling)
      .Field("ModuleForMovingThroughSpecifiedPoints", &Character::ModuleForMovingThroughSpecifiedPoints, engine::content::kRequired)
      .Field("RotationController", &Character::RotationController, engine::content::kRequired)
      .Field("AnimationController", &Character::AnimationController, engine::content::kRequired)
      .Field("CameraAnimator", &Character::CameraAnimator, engine::content::kRequired)
      .Field("WeaponReloadSpeed", &Character::WeaponReloadSpeed)
      .Field("MovePlayerToStartingPosition", &Character::MovePlayerToStartingPosition)
      .Event("BulletLoss", &Character::BulletLoss)
      .Event("PlayerTookDamage", &Character::PlayerTookDamage)
      .Event("DeathOccurred", &Character::DeathOccurred)
      .Event("ControllerModeHasChanged", &Character::ControllerModeHasChanged)
      .Event("PossibilityShotHasChanged", &Character::PossibilityShotHasChanged)
      .Event("NumberOfBulletsHasChanged", &Character::NumberOfBulletsHasChanged)
      .Event("NumberOfLivesHasChanged", &Character::NumberOfLivesHasChanged)
      .Event("MakeShotFromWeapon", &Character::MakeShotFromWeapon)
      .Operation("BulletLossWhenFired", &Character::BulletLossWhenFired)
      .Operation("SetPossibilityShot", &Character::SetPossibilityShot)
      .Operation("DelayBetweenShots", &Character::DelayBetweenShots)
      .Operation("ReturnAbilityToShootWithTimeout", &Character::ReturnAbilityToShootWithTimeout)
      .Operation("TimeoutForReturningControlToPlayer", &Character::TimeoutForReturningControlToPlayer)
      .Operation("OnTakingDamage", &Character::OnTakingDamage)
      .Operation("CheckIfPlayerHasDied", &Character::CheckIfPlayerHasDied)
      .Operation("SetControllerModeOnShootingPosition", &Character::SetControllerModeOnShootingPosition)
      .Operation("SetControllerModeMoving", &Character::SetControllerModeMoving)
      .Operation("TakeShot", &Character::TakeShot)
      .Operation("OnShootingPosition", &Character::OnShootingPosition)
      .Operation("OnMoving", &Character::OnMoving)
      .Operation("OnRoundStart", &Character::OnRoundStart)
      .Operation("OnRoundFinished", &Character::OnRoundFinished)
      .Operation("OnRoundFailed", &Character::OnRoundFailed)
      .Operation("OnRouteEnded", &Character::OnRouteEnded)
      .Operation("TakeDamage", &Character::TakeDamage);

  using Animation = CharacterAnimationController;
  // CharacterController::Reloading raises ReloadingStarted and ReloadingFinished from outside, one
  // on each side of its wait, so listeners connected here hear them about WeaponReloadSpeed
  // seconds apart. AimingAndShotWhenMovingSwipe is already subscribed to MakeShotFromWeapon in
  // CharacterController::Start; connecting it to that event in content too would run it twice for
  // each touch stage.
  registry.Component<Animation>("CharacterAnimationController")
      .Field("Smoke", &Animation::Smoke, engine::content::kRequired)
      .Field("Shot", &Animation::Shot, engine::content::kRequired)
      .Field("LaserSight", &Animation::LaserSight, engine::content::kRequired)
      .Event("ReloadingStarted", &Animation::ReloadingStarted)
      .Event("ReloadingFinished", &Animation::ReloadingFinished)
      .Operation("SetRun", &Animation::SetRun)
      .Operation("SetAim", &Animation::SetAim)
      .Operation("SetFire", &Animation::SetFire)
      .Operation("SetReload", &Animation::SetReload)
      .Operation("Reload", &Animation::Reload)
      .Operation("StartReload", &Animation::StartReload)
      .Operation("FinishReload", &Animation::FinishReload)
      .Operation("SetActiveLaserSight", &Animation::SetActiveLaserSight)
      .Operation("AimingAndShotWhenMovingSwipe", &Animation::AimingAndShotWhenMovingSwipe)
      .Operation("DeactivateShotEffect", &Animation::DeactivateShotEffect);

  using Rig = RotatingTheObjectWhenTouch;
  // Operations take one parameter at most, so the timed forms with their delay are reached through TiltToGround
  // and TiltToAlignment; the overloads of one parameter get names of their own.
  registry.Component<Rig>("RotatingTheObjectWhenTouch")
      .Field("IsActive", &Rig::IsActive)
      .Field("AutoaimMode", &Rig::AutoaimMode)
      .Field("AimSensitivitySpeed", &Rig::AimSensitivitySpeed)
      .Field("Sensitivity", &Rig::Sensitivity)
      .Field("yCurrent", &Rig::yCurrent)
      .Field("yMaxLimit", &Rig::yMaxLimit)
      .Field("xCurrent", &Rig::xCurrent)
      .Field("xMaxLimit", &Rig::xMaxLimit)
      .Field("PositionSightWhileMovingObject", &Rig::PositionSightWhileMovingObject)
      .Field("ZeroPosition", &Rig::ZeroPosition)
      .Operation("SetActivity", &Rig::SetActivity)
      .Operation("TiltToGround", &Rig::TiltToGround)
      .Operation("TiltToAlignment", &Rig::TiltToAlignment)
      .Operation("SetAimingTarget", static_cast<void (Rig::*)(engine::Transform*)>(&Rig::SetAimingTarget))
      .Operation("SetStandardAimingTarget", static_cast<void (Rig::*)(bool)>(&Rig::SetAimingTarget))
      .Operation("SetFixItAtCertainAngleForYAxis",
                 static_cast<void (Rig::*)(bool)>(&Rig::SetFixItAtCertainAngleForYAxis));
}

}  // namespace game
