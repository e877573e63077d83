#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/battle/collectable_spawn_list.h"
#include "game/battle/enemy_templates_to_spawn.h"
#include "game/core/game_event.h"
#include "game/core/singleton_behaviour.h"

namespace game {

class AIBrain;
class Path;

// Fills the level with enemies from the pools: one per enemy path at the start, and after each death's countdown
// one on every path that has reopened, while fewer than the level's number of enemies have been placed. Also
// places the blood of a hit enemy and the bullet mark of a hit wall.
class Spawner : public SingletonBehaviour<Spawner> {
 public:
  std::shared_ptr<const game::EnemyTemplatesToSpawn> EnemyTemplatesToSpawn;
  std::shared_ptr<const game::CollectableSpawnList> CollectableSpawnList;
  // The level's number of enemies, set before the first frame.
  int MaxAmountAIPerLevel = 0;
  // Enemies placed so far; only grows.
  int CurrentAmountAIPerLevel = 0;
  // Raised with the path of every enemy placed, once the placement is recorded. Deliberately unheard by the game:
  // it is there for observers such as the trace.
  GameEvent<engine::Ref<Path>> EnemyPlaced;

  void SpawnEnemies(float delay);
  // Tests the limit only before the wait: one pass fills every open enemy path, even past the limit.
  engine::Routine SpawnNewEnemyWhenTimeIsRight(float delay);
  // Empty when the pool had nothing to hand out.
  engine::Ref<AIBrain> InstantiateEnemy(Path& targetPath);
  // A mark lying flat on the surface: its up axis is the normal. Empty when the pool had nothing to hand out.
  engine::Ref<engine::SceneObject> InstantiateTraceShot(glm::vec3 point, glm::vec3 normal);
  engine::Ref<engine::SceneObject> InstantiateBlood(glm::vec3 point);

 protected:
  void Start() override;

 private:
  // Takes an instance facing the spawner and starts its countdown back to the pool.
  engine::Ref<engine::SceneObject> InstantiateEffect(const std::shared_ptr<const engine::Template>& source,
                                                     const char* name, glm::vec3 point, const glm::vec3* up);
};

}  // namespace game
