#pragma once

#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "game/battle/battle_status.h"
#include "game/core/common_events.h"
#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"

namespace engine::content {
class Registry;
}

namespace game {

// The round of one level: its counters and status, the start at the first touch, victory when no enemy is left,
// defeat when no life is left, multi-kill detection, and the stored progress after a victory. A round starts at
// most once per instance; each level scene brings its own.
class BattleSettings : public SingletonBehaviour<BattleSettings> {
 public:
  IntEvent NumberEnemiesHasChanged;
  IntEvent NumberHeadshotsHasChanged;
  // Carries the spent bullets truncated toward zero.
  IntEvent SpentBulletsHasChanged;
  IntEvent ShootingAccuracyHasChanged;
  game::BattleStatus BattleStatus = game::BattleStatus::InProgress;
  GameEvent<> RoundHasStarted;
  GameEvent<> RoundIsFinished;
  GameEvent<> RoundFailed;
  GameEvent<> MultiKill;
  GameEvent<> EnemyWasKilled;
  int DelayBeforeMovingToNextLevel = 0;  // seconds of scaled game time
  bool RoundIsStarted = false;

  // Every write of a counter raises its event, also when the value is unchanged.
  float InitialNumberEnemies() const { return _initialNumberEnemies; }
  void SetInitialNumberEnemies(float value) { _initialNumberEnemies = value; }
  int Enemies() const { return _enemies; }
  // A lower value raises EnemyWasKilled first, while the old value is still stored.
  void SetEnemies(int value);
  int Headshots() const { return _headshots; }
  void SetHeadshots(int value);
  float SpentBullets() const { return _spentBullets; }
  void SetSpentBullets(float value);
  int ShootingAccuracy() const { return _shootingAccuracy; }
  void SetShootingAccuracy(int value);

  void RoundStart();
  // Every count of 0 or less starts a victory after the delay; nothing cancels it.
  engine::AsyncVoid RoundFinished(int enemies);
  void RoundEndedInFailure(int lives);
  // Percent, rounded half to even, not clamped; 0 while no bullet has been spent.
  int CalculateShootingAccuracy() const;
  // Back-to-back windows of `time` seconds; a fall of the count by two or more within one is a multi-kill.
  engine::Routine WaitForTimeOnMultiKill(float time);
  // Stores the next level (after the last one the first) and one more completed level.
  void SavingAfterCompletingLevel();

 protected:
  void Start() override;

 private:
  // Authored values are written straight into the counters, without raising their events.
  friend void RegisterBattleComponents(engine::content::Registry& registry);

  float _initialNumberEnemies = 0.0f;
  int _enemies = 0;
  int _headshots = 0;
  float _spentBullets = 0.0f;
  int _shootingAccuracy = 0;
};

}  // namespace game
