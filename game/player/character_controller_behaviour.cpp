/*
 * Keeps the character's counters, mode and permission to shoot, and stores each of these before
 * raising its event, so a listener that reads the value back sees the new one. A hit travels from
 * PlayerTookDamage to OnTakingDamage, which takes a life, flashes the screen and runs the death
 * check. The timers are routines that wait and then set ShotDelayIsPassed or give the permission
 * back.
 */
#include "game/player/character_controller_behaviour.h"

#include "engine/routines/waits.h"
#include "game/battle/battle_settings.h"
#include "game/core/required_reference.h"
#include "game/movement/module_for_moving_through_specified_points.h"
// The creation step this base inherits reads the registered instance as the derived manager.
#include "game/player/character_controller.h"
#include "game/ui/gui_controller.h"
#include "game/ui/ui_animation_controller.h"

namespace game {

void CharacterControllerBehaviour::Start() {
  PlayerTookDamage.Subscribe(this, &CharacterControllerBehaviour::OnTakingDamage);
  ControllerModeHasChanged.Subscribe(this, &CharacterControllerBehaviour::OnControllerModeChanged);
  SetLives(3);
}

void CharacterControllerBehaviour::SetControllerMode(ControllerModeEnum value) {
  controllerMode = value;
  ControllerModeHasChanged.Raise(value);
}

void CharacterControllerBehaviour::AssignPossibilityShot(bool value) {
  _possibilityShot = value;
  PossibilityShotHasChanged.Raise(value);
}

void CharacterControllerBehaviour::SetBullets(int value) {
  pBullets = value;
  NumberOfBulletsHasChanged.Raise(value);
}

void CharacterControllerBehaviour::SetLives(int value) {
  pLives = value;
  NumberOfLivesHasChanged.Raise(value);
}

void CharacterControllerBehaviour::BulletLossWhenFired() {
  // Returns before the write, so an empty magazine stays at 0 and raises neither
  // NumberOfBulletsHasChanged nor BulletLoss; SetBullets itself has no lower bound.
  if (Bullets() <= 0) return;
  SetBullets(Bullets() - 1);
  BulletLoss.Raise();
}

bool CharacterControllerBehaviour::CheckActualLayer() const {
  return Required(GuiController::Instance(), "GuiController").CurrentActiveUILayer() ==
         GuiControllerExtension::UILayers::GameplayLayer;
}

void CharacterControllerBehaviour::SetPossibilityShot(bool value) {
  // A refused true is dropped, not kept for later: the caller must ask again once the follower has
  // stopped.
  if (value && Route().IsStarting) {
    return;
  }
  AssignPossibilityShot(value);
}

void CharacterControllerBehaviour::DelayBetweenShots(float timeout) {
  // Take a tap at 0.0 s and a new touch at 0.4 s: left running, the first timer would set
  // ShotDelayIsPassed at 1.0 s, after just 0.6 s of the second touch.
  if (BeginDelayBetweenShotsRoutine) StopRoutine(BeginDelayBetweenShotsRoutine);
  BeginDelayBetweenShotsRoutine = StartRoutine(BeginDelayBetweenShots(timeout));
}

engine::Routine CharacterControllerBehaviour::BeginDelayBetweenShots(float timeout) {
  co_await engine::WaitForSeconds(timeout);
  ShotDelayIsPassed = true;
}

engine::Routine CharacterControllerBehaviour::ReturnAbilityToShoot(float timeout) {
  co_await engine::WaitForSeconds(timeout);
  // Tested after the wait, because the layer, the round and the route can all change while it
  // runs.
  if (CheckActualLayer() && Required(BattleSettings::Instance(), "BattleSettings").RoundIsStarted &&
      !Route().IsStarting) {
    AssignPossibilityShot(true);
  }
}

void CharacterControllerBehaviour::ReturnAbilityToShootWithTimeout(float timeout) {
  StartRoutine(ReturnAbilityToShoot(timeout));
}

void CharacterControllerBehaviour::TimeoutForReturningControlToPlayer() {
  AssignPossibilityShot(false);
  StartRoutine(ReturnAbilityToShoot(static_cast<float>(TimeoutForReturningControlToPlayerAfterKilling)));
}

void CharacterControllerBehaviour::OnTakingDamage() {
  // At 0 lives the round fails inside this write, before the flash.
  SetLives(Lives() - 1);
  Required(UIAnimationController::Instance(), "UIAnimationController").RednessScreenEffect();
  CheckIfPlayerHasDied();
}

void CharacterControllerBehaviour::CheckIfPlayerHasDied() {
  if (!IsDead()) DeathOccurred.Raise();
}

void CharacterControllerBehaviour::SetControllerModeOnShootingPosition() {
  SetControllerMode(ControllerModeEnum::OnShootingPosition);
}

void CharacterControllerBehaviour::SetControllerModeMoving() { SetControllerMode(ControllerModeEnum::Moving); }

// Does nothing by itself but gives the subscription in Start a target; CharacterController
// overrides it with the real reactions.
void CharacterControllerBehaviour::OnControllerModeChanged(ControllerModeEnum /*mode*/) {}

ModuleForMovingThroughSpecifiedPoints& CharacterControllerBehaviour::Route() const {
  return Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints");
}

}  // namespace game
