#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "game/core/touch_stage.h"
#include "game/player/character_controller_behaviour.h"

namespace engine::content {
class Registry;
}

namespace game {

class CameraAnimator;
class CameraShaker;
class CharacterAnimationController;
class RotatingTheObjectWhenTouch;

// The player's character in a level: turns the player's touches into aiming and shots, walks its route between
// shooting positions, reacts to the start, win and loss of the round and keeps the head-up display's counters.
class CharacterController : public CharacterControllerBehaviour {
 public:
  engine::Ref<game::RotatingTheObjectWhenTouch> RotationController;
  engine::Ref<game::CharacterAnimationController> AnimationController;
  // Its CameraShaker shakes the view while the character walks.
  engine::Ref<game::CameraAnimator> CameraAnimator;
  // Whole seconds of a reload.
  int WeaponReloadSpeed = 2;
  // Authored for the level; nothing reads it.
  bool MovePlayerToStartingPosition = true;
  // The stage of every touch accepted for shooting; the animation controller hears it before the camera.
  MakeShotFromWeaponEvent MakeShotFromWeapon;
  // The current touch began before the character last set off walking (or a reload last finished): it must not
  // fire.
  bool Recharge = false;

  // Listener of the input controller's TouchStatusHasChanged.
  void TakeShot(TouchStage stage);
  // The bullet, and one more spent bullet for the round.
  void BulletLossWhenFired() override;
  void OnShootingPosition();
  void OnMoving();
  void OnRoundStart();
  void OnRoundFinished();
  void OnRoundFailed();
  void OnRouteEnded();
  void TakeDamage();
  // No shooting for `weaponReloadSpeed` whole seconds, then a full magazine; the touch held meanwhile never fires.
  engine::Routine Reloading(int weaponReloadSpeed);

 protected:
  // The set-up; its order decides the order of listeners on the events it shares with others.
  void Start() override;
  void OnControllerModeChanged(ControllerModeEnum mode) override;

 private:
  game::RotatingTheObjectWhenTouch& Rig() const;
  game::CharacterAnimationController& Animation() const;
  game::CameraShaker& Shaker() const;
};

}  // namespace game
