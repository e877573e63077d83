#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/battle/path_tag.h"
#include "game/battle/spawn_mode.h"
#include "game/enemies/operating_mode.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIBrain;
class AIPathPoint;

// An authored route: its points in walking order, whose route it is, and for an enemy's path the brain mode of
// the enemy it receives, where that enemy is placed and shoots, and whether the path reopens after its death.
// The spawner closes a path when it places an enemy there; the enemy's death reopens it unless the path is
// ForbiddenToSpawnAgain.
class Path : public engine::Component {
 public:
  game::PathTag PathTag = game::PathTag::Player;
  OperatingMode BrainMode = OperatingMode::Patrol;
  std::vector<engine::Ref<AIPathPoint>> ShotPoints;
  // Where the enemy is placed; the first point of the path when not authored.
  engine::Ref<AIPathPoint> SpawnPoint;
  game::SpawnMode SpawnMode = game::SpawnMode::Infinite;
  // The enemy most recently placed here, kept after its death; set by the spawner.
  engine::Ref<game::AIBrain> Brain;
  // An enemy placed while the round runs sets off at once.
  bool MovementAtStart = false;
  // The path can receive a new enemy.
  bool Open = true;

  std::vector<engine::Ref<AIPathPoint>>& PathPoints() { return _path; }
  const std::vector<engine::Ref<AIPathPoint>>& PathPoints() const { return _path; }

  // Sets off the route follower of Brain, for authored bindings; a path without an enemy fails the call.
  void StartMovement();

 protected:
  friend void RegisterBattleComponents(engine::content::Registry& registry);

  // Takes the first point as the spawn point when none is authored. A path without points is a level error: the
  // step fails, naming the path.
  void Awake() override;

 private:
  std::vector<engine::Ref<AIPathPoint>> _path;
};

}  // namespace game
