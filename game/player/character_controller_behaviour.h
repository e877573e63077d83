#pragma once

#include "engine/routines/continuation.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "game/core/common_events.h"
#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"
#include "game/core/touch_stage.h"

namespace engine::content {
class Registry;
}

namespace game {

class CharacterController;
class ModuleForMovingThroughSpecifiedPoints;

// State and events of the player's character: its counters, its permission to shoot, whether it walks or stands
// at a shooting position, and the timers that gate its shots. Every write of a counter, the permission or the
// mode is reported, also when the value is unchanged; nothing is clamped.
class CharacterControllerBehaviour : public SingletonBehaviour<CharacterController> {
 public:
  enum class ControllerModeEnum { OnShootingPosition = 0, Moving = 1 };
  class ControllerModeHasChangedEvent : public GameEvent<ControllerModeEnum> {};
  class NumberOfBulletsHasChangedEvent : public GameEvent<int> {};
  class MakeShotFromWeaponEvent : public GameEvent<TouchStage> {};

  GameEvent<> BulletLoss;
  // An enemy's shot hit the character.
  GameEvent<> PlayerTookDamage;
  // Raised after every hit while IsDead is false, which nothing in the game changes.
  GameEvent<> DeathOccurred;
  ControllerModeHasChangedEvent ControllerModeHasChanged;
  BoolEvent PossibilityShotHasChanged;
  NumberOfBulletsHasChangedEvent NumberOfBulletsHasChanged;
  IntEvent NumberOfLivesHasChanged;
  // Seconds of the pause after a kill.
  int TimeoutForReturningControlToPlayerAfterKilling = 2;
  // The current touch has been held for the minimum aiming time.
  bool ShotDelayIsPassed = false;
  // The character's route follower.
  engine::Ref<game::ModuleForMovingThroughSpecifiedPoints> ModuleForMovingThroughSpecifiedPoints;

  ControllerModeEnum ControllerMode() const { return controllerMode; }
  void SetControllerMode(ControllerModeEnum value);
  bool PossibilityShot() const { return _possibilityShot; }
  // The property's own write, always applied; SetPossibilityShot is the request that walking refuses.
  void AssignPossibilityShot(bool value);
  int Bullets() const { return pBullets; }
  void SetBullets(int value);
  int Lives() const { return pLives; }
  void SetLives(int value);
  bool IsDead() const { return pIsDead; }
  void SetIsDead(bool value) { pIsDead = value; }

  // One bullet less and BulletLoss; with none left nothing happens.
  virtual void BulletLossWhenFired();
  // The gameplay layer is the GUI's current layer.
  bool CheckActualLayer() const;
  // false always applies; true only while the route follower is not running.
  void SetPossibilityShot(bool value);
  // Restarts the minimum aiming time: the previous timer is stopped, not allowed to finish.
  void DelayBetweenShots(float timeout);
  engine::Routine BeginDelayBetweenShots(float timeout);
  // After `timeout` seconds gives the permission back, if the gameplay layer is current, the round runs and the
  // character stands.
  engine::Routine ReturnAbilityToShoot(float timeout);
  void ReturnAbilityToShootWithTimeout(float timeout);
  // The pause after a kill: no shooting now, the permission back after the authored timeout.
  void TimeoutForReturningControlToPlayer();
  // One life less, the red flash, then the death check.
  virtual void OnTakingDamage();
  void CheckIfPlayerHasDied();
  void SetControllerModeOnShootingPosition();
  void SetControllerModeMoving();

 protected:
  friend void RegisterPlayerComponents(engine::content::Registry& registry);

  // Hears its own damage and mode events (through the overrides), then three lives.
  void Start() override;
  virtual void OnControllerModeChanged(ControllerModeEnum mode);
  // The route follower, which the character's scene must provide.
  game::ModuleForMovingThroughSpecifiedPoints& Route() const;

  ControllerModeEnum controllerMode = ControllerModeEnum::OnShootingPosition;
  int pBullets = 0;
  int pLives = 0;
  bool pIsDead = false;
  engine::RoutineHandle BeginDelayBetweenShotsRoutine;

 private:
  bool _possibilityShot = true;
};

}  // namespace game
