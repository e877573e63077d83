#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/game_event.h"
#include "game/enemies/operating_mode.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIPathPoint;
class Path;
class UnitWeapon;

// What every enemy brain has: its mode, its shot points, the path it was placed on, its dead flag and the kill.
class AIBrainHandler : public engine::Component {
 public:
  using OperatingMode = game::OperatingMode;

  OperatingMode Mode = OperatingMode::Patrol;
  // Raised once, when the enemy is killed.
  GameEvent<> DeathOccurred;
  // Raised after a shot of this enemy has hurt the player; its listeners are authored.
  GameEvent<> MadeHitOnThePlayer;
  // The points of the path at which the enemy attacks; the spawner appends the path's own.
  std::vector<engine::Ref<AIPathPoint>> ShotPoints;
  // Set by the spawner; cleared by the kill.
  engine::Ref<game::Path> Path;
  // The weapon Attack uses.
  engine::Ref<game::UnitWeapon> UnitWeapon;

  // Read and written with no side effect: detection, hit registration and the weapon read it.
  bool IsDead() const { return pIsDead; }
  void SetIsDead(bool value) { pIsDead = value; }
  bool GetDeadStatus() const { return pIsDead; }
  int GetDelayTimeAtOnePoint() const { return DelayTimeAtOnePoint; }

  // Counts the enemy dead once: a second kill (a headshot and a barrel in one frame) does nothing. Lowers the
  // round's enemy count, reopens the path unless it is ForbiddenToSpawnAgain, forgets the path, then raises
  // DeathOccurred. An enemy without a path has none to reopen.
  void Killed();
  // Attacks through UnitWeapon.
  virtual void Attack();

 protected:
  friend void RegisterEnemyComponents(engine::content::Registry& registry);

  AIBrainHandler() = default;

  // Puts the brain's scene object on the layer "AI" where the build names one.
  void Start() override;

  // Seconds of the wait at a patrol's route end and of the beat of a looped attack.
  int DelayTimeAtOnePoint = 3;
  bool pIsDead = false;
};

}  // namespace game
