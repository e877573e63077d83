/*
 * Drives the character's body animation, muzzle effects and laser sight from the shooting touch. A
 * press raises the weapon; a release either plays the timed shot effect or goes straight back to
 * running. Both ways end in DeactivateShotEffect, which holds the whole return to the running
 * pose. Each new press or release first stops this component's routines, so at most one effect
 * started by a touch is waiting.
 */
#include "game/player/character_animation_controller.h"

#include "engine/routines/waits.h"
#include "game/camera/camera_animator.h"
#include "game/core/required_reference.h"
#include "game/player/character_controller.h"

namespace game {
namespace {

constexpr float kFiringTime = 0.5f;

}  // namespace

void CharacterAnimationController::Awake() {
  // Has to happen before Start, which calls SetRun and so already needs the Animator.
  Animator = GetComponentInChildren<engine::Animator>();
  CameraAnimator = GetComponentInChildren<game::CameraAnimator>();
}

// Running is the controller's "Sprint" parameter, not "Run".
void CharacterAnimationController::SetRun(bool value) { Required(Animator, "Animator").SetBool(SprintHash, value); }

void CharacterAnimationController::SetAim(bool value) { Required(Animator, "Animator").SetBool(AimHash, value); }

void CharacterAnimationController::SetFire(bool value) { Required(Animator, "Animator").SetBool(FireHash, value); }

void CharacterAnimationController::SetReload(bool value) { Required(Animator, "Animator").SetBool(ReloadHash, value); }

void CharacterAnimationController::Reload() { Required(Animator, "Animator").SetTrigger(ReloadHash); }

void CharacterAnimationController::StartReload() { Required(Animator, "Animator").SetTrigger(StartReloadHash); }

void CharacterAnimationController::FinishReload() { Required(Animator, "Animator").SetTrigger(FinishReloadHash); }

void CharacterAnimationController::SetActiveLaserSight(bool value) {
  Required(LaserSight, "LaserSight").SetActive(value);
}

void CharacterAnimationController::AimingAndShotWhenMovingSwipe(TouchStage stage) {
  switch (stage) {
    case TouchStage::Began:
      // A shot effect still running is cut off before its end: the flash plays on until a later release.
      StopAllRoutines();
      // Without the stop above, a press 0.2 seconds after a shot would have its aim undone 0.3
      // seconds later, when the old effect lowers the weapon.
      SetRun(false);
      SetAim(true);
      SetActiveLaserSight(true);
      break;
    case TouchStage::Ended: {
      StopAllRoutines();
      // The same condition under which the character fires.
      const game::CharacterController& character = Required(CharacterController::Instance(), "CharacterController");
      // Both conditions must hold: a release during a reload lowers the weapon without a flash
      // even if the shot delay has passed.
      if (character.ShotDelayIsPassed && !character.Recharge) {
        StartRoutine(ShotEffect());
      } else {
        DeactivateShotEffect();
      }
      break;
    }
    // Other stages change nothing, so the weapon stays aimed while the finger is held or moved.
    default:
      break;
  }
}

engine::Routine CharacterAnimationController::ShotEffect() {
  Required(Shot, "Shot").Play();
  Required(Smoke, "Smoke").Play();
  SetFire(true);
  co_await engine::WaitForSeconds(kFiringTime);
  Required(Shot, "Shot").Stop();
  // Smoke is played a second time as the flash ends, and nothing here stops it.
  Required(Smoke, "Smoke").Play();
  // Stops the flash once more, which changes nothing.
  DeactivateShotEffect();
}

// Also serves a release that fired nothing, so it may not assume that the flash is playing or that
// the fire flag is set.
void CharacterAnimationController::DeactivateShotEffect() {
  Required(Shot, "Shot").Stop();
  SetFire(false);
  SetAim(false);
  SetRun(true);
  SetActiveLaserSight(false);
  Required(CameraAnimator, "CameraAnimator").ReturnWeaponToItsOriginalPosition();
}

}  // namespace game
