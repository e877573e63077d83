/*
 * Answers questions about the level's paths by scanning them in order.
 */
#include "game/battle/path_system.h"

namespace game {

int PathSystem::ReturnNumberOfEnemiesOnScene() const {
  int enemies = 0;
  for (const engine::Ref<Path>& path : Paths) {
    // Open is not looked at, so the count stays the same when the spawner closes a path.
    if (path && path->PathTag == game::PathTag::AI) ++enemies;
  }
  return enemies;
}

engine::Ref<Path> PathSystem::ReturnPathThatMatches(game::PathTag pathTag, OperatingMode brainMode) const {
  for (const engine::Ref<Path>& path : Paths) {
    if (!path || !path->Open || path->PathTag != pathTag) continue;
    // A player's path matches by tag alone.
    if (pathTag == game::PathTag::Player || path->BrainMode == brainMode) return path;
  }
  return {};
}

}  // namespace game
