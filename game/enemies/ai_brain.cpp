/*
 * Ties an enemy's walk, attacks, hit rolls and death together through events. Start subscribes the
 * listeners and applies the mode; after that the follower reports movement and reached points, and
 * a reached point can lead to Attack. The missile that results comes back through MissileCreated
 * to the hit roll. Killed in the base class raises DeathOccurred, which ends in StopActing just as
 * the round's end does. Delays run as routines of the brain, so one call cuts them all off.
 */
#include "game/enemies/ai_brain.h"

#include "engine/routines/waits.h"
#include "game/battle/battle_settings.h"
#include "game/battle/path.h"
#include "game/core/destroy_countdown.h"
#include "game/core/extension_methods.h"
#include "game/core/required_reference.h"
#include "game/enemies/ai_animation_controller.h"
#include "game/enemies/ai_sound_controller.h"
#include "game/enemies/icon_changer.h"
#include "game/enemies/range_weapon.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/player/character_controller.h"

namespace game {

void AIBrain::Awake() {
  if (!ModuleForMovingThroughSpecifiedPoints) {
    ModuleForMovingThroughSpecifiedPoints = GetComponentInChildren<game::ModuleForMovingThroughSpecifiedPoints>();
  }
  if (!AIAnimationController) AIAnimationController = GetComponentInChildren<game::AIAnimationController>();
  if (!AISoundController) AISoundController = GetComponentInChildren<game::AISoundController>();
  if (!IconChanger) IconChanger = GetComponentInChildren<game::IconChanger>();
  if (!DestroyCountdown) DestroyCountdown = GetComponentInChildren<game::DestroyCountdown>();
  if (!RangeWeapon) RangeWeapon = GetComponentInChildren<game::RangeWeapon>();
}

void AIBrain::Start() {
  AIBrainHandler::Start();
  SubscribeToEvents();
  // Subscribed here and not in SubscribeToEvents, so that a further call of that method does not
  // add a second roll per missile.
  Required(RangeWeapon, "RangeWeapon").MissileCreated.Subscribe(this, &AIBrain::HittingPlayer);
}

void AIBrain::SubscribeToEvents() {
  // Both publishers are resolved before the first Subscribe, so a missing one throws before this
  // call has added any listener.
  game::ModuleForMovingThroughSpecifiedPoints& follower =
      Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints");
  BattleSettings& battle = Required(BattleSettings::Instance(), "BattleSettings");
  follower.StartMoving.Subscribe(this, &AIBrain::StartMovingTowardsEvent);
  follower.MovingStopped.Subscribe(this, &AIBrain::MovingStoppedEvent);
  follower.RouteEnded.Subscribe(this, &AIBrain::MovingStoppedEvent);
  battle.RoundHasStarted.Subscribe(this, &AIBrain::StartMovingTowardsToTarget);
  battle.RoundIsFinished.Subscribe(this, &AIBrain::OnRoundEnded);
  battle.RoundFailed.Subscribe(this, &AIBrain::OnRoundEnded);
  follower.ReachingPoint.Subscribe(this, &AIBrain::OnPositionIsAtPointForShot);
  DeathOccurred.Subscribe(this, &AIBrain::OnDeath);
  UseControlMode();
}

void AIBrain::UseControlMode() {
  game::ModuleForMovingThroughSpecifiedPoints& follower =
      Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints");
  switch (Mode) {
    case OperatingMode::Patrol:
      // The walk back and forth comes from the wait and reverse at the route end, not from the flag.
      follower.SetLoopMovement(true);
      follower.RouteEnded.Subscribe(this, &AIBrain::WaitForTimeOnTarget);
      break;
    case OperatingMode::Freeze:
    case OperatingMode::ReachEndPoint:
      follower.SetLoopMovement(false);
      break;
  }
}

void AIBrain::StartMovingTowardsToTarget() {
  // Killed empties Path, so a dead enemy that is still in the scene does not set off when a round
  // starts.
  if (const game::Path* path = Path.Get(); path && path->MovementAtStart) {
    Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints")
        .StartMovingThroughPoints();
  }
}

void AIBrain::StartMovingTowardsEvent() {
  const game::ModuleForMovingThroughSpecifiedPoints& follower =
      Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints");
  const float time = follower.GetSmoothMovementTime();
  const bool backwards = follower.GetDirection() == MotionHandler::DirectionMovement::Backwards;
  // The sign carries the direction: a smooth time of 0.5 is written as -0.5 when walking
  // backwards, otherwise as 0.5.
  Required(AIAnimationController, "AIAnimationController").SetMovement(backwards ? -time : time);
}

void AIBrain::MovingStoppedEvent() { Required(AIAnimationController, "AIAnimationController").SetMovement(0.0f); }

void AIBrain::OnPositionIsAtPointForShot(const engine::Ref<AIPathPoint>& point) {
  if (Mode == OperatingMode::ReachEndPoint) {
    // Earlier loops keep running when a new one starts, so after three reached points three loops
    // run side by side.
    StartRoutine(LoopedAttack(point));
  } else {
    FindPointForShot(point);
  }
}

void AIBrain::FindPointForShot(const engine::Ref<AIPathPoint>& point) {
  // SetIsDead can set the flag without stopping any routine, so a loop already running relies on
  // this check to hold its fire.
  if (!point || pIsDead) return;
  for (const engine::Ref<AIPathPoint>& shotPoint : ShotPoints) {
    if (shotPoint == point) {
      Attack();
      return;
    }
  }
}

// The point is taken by value so that the coroutine keeps its own copy; a reference could dangle
// once the event call has returned.
engine::Routine AIBrain::LoopedAttack(engine::Ref<AIPathPoint> point) {
  while (Mode == OperatingMode::ReachEndPoint) {
    // The wait comes first: with a delay of 3, attacks fall about 3, 6 and 9 seconds after
    // arrival. The mode is tested only before each wait, so a change during one still lets that
    // attempt through.
    co_await engine::WaitForSeconds(static_cast<float>(DelayTimeAtOnePoint));
    FindPointForShot(point);
  }
}

void AIBrain::WaitForTimeOnTarget() { StartRoutine(WaitForTimeOnTargetPoint(static_cast<float>(DelayTimeAtOnePoint))); }

engine::Routine AIBrain::WaitForTimeOnTargetPoint(float time) {
  co_await engine::WaitForSeconds(time);
  Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints").MovingInOppositeDirection();
}

void AIBrain::HittingPlayer(const engine::Ref<engine::SceneObject>& /*missile*/) {
  if (!ExtensionMethods::ReturnProbabilityWithCertainPercentage(ProbabilityOfHittingPlayer, 100)) return;
  Required(CharacterController::Instance(), "CharacterController").PlayerTookDamage.Raise();
  MadeHitOnThePlayer.Raise();
}

void AIBrain::StopActing() {
  Required(ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints").StopMoving();
  // Without this, a patrol's pending wait would finish later and call MovingInOppositeDirection on
  // a follower that was just stopped.
  StopAllRoutines();
  // An enemy without an icon has nothing to switch off; its death must still run to the removal.
  if (game::IconChanger* icon = IconChanger.Get()) icon->IsActive = false;
}

void AIBrain::OnDeath() {
  StopActing();
  Required(AIAnimationController, "AIAnimationController").SetDead(true);
  Required(DestroyCountdown, "DestroyCountdown").DestoyObject();
}

void AIBrain::OnRoundEnded() { StopActing(); }

}  // namespace game
