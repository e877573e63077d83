#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/enemies/ai_brain_handler.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIAnimationController;
class AISoundController;
class DestroyCountdown;
class IconChanger;
class ModuleForMovingThroughSpecifiedPoints;
class RangeWeapon;

// An enemy's reactions: it sets off when the round starts, attacks at its shot points (once per point, or for
// ReachEndPoint in a loop per point reached), walks a patrol back and forth, rolls whether a missile hurts the
// player, and on death or at the round's end stops everything it runs.
class AIBrain : public AIBrainHandler {
 public:
  // Each one not set is looked up among this object's components and children at creation.
  engine::Ref<game::ModuleForMovingThroughSpecifiedPoints> ModuleForMovingThroughSpecifiedPoints;
  engine::Ref<game::AIAnimationController> AIAnimationController;
  engine::Ref<game::AISoundController> AISoundController;
  engine::Ref<game::DestroyCountdown> DestroyCountdown;
  // Switched off for good at death and at the round's end.
  engine::Ref<game::IconChanger> IconChanger;
  // Whose MissileCreated the hit roll hears; the same weapon as UnitWeapon.
  engine::Ref<game::RangeWeapon> RangeWeapon;
  // A missile hurts the player when a draw of 0..99 is at most this.
  int ProbabilityOfHittingPlayer = 10;

  // Adds the brain's listeners to the follower, the round and its own death, then applies the mode. Nothing is
  // ever unsubscribed: every call adds one more set (the spawner calls it for an enemy placed during a round).
  void SubscribeToEvents();
  void UseControlMode();
  // The round started: a path that moves at the start sets the enemy off.
  void StartMovingTowardsToTarget();
  void StartMovingTowardsEvent();
  void MovingStoppedEvent();
  void OnPositionIsAtPointForShot(const engine::Ref<AIPathPoint>& point);
  // Attacks when `point` is one of ShotPoints and the enemy is alive.
  void FindPointForShot(const engine::Ref<AIPathPoint>& point);
  // Attacks at `point` every DelayTimeAtOnePoint seconds while the mode is ReachEndPoint, wherever the enemy has
  // walked since; only stopping the brain's routines ends it.
  engine::Routine LoopedAttack(engine::Ref<AIPathPoint> point);
  void WaitForTimeOnTarget();
  engine::Routine WaitForTimeOnTargetPoint(float time);
  // One roll per missile; a hit raises the character's PlayerTookDamage, then MadeHitOnThePlayer. A missile of
  // an enemy that died during the cool-down still rolls, deliberately: the shot left before the death.
  void HittingPlayer(const engine::Ref<engine::SceneObject>& missile);
  void OnDeath();
  void OnRoundEnded();

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  void Awake() override;
  void Start() override;

 private:
  // Stops the walk and every routine of the brain and switches the icon off.
  void StopActing();
};

}  // namespace game
