/*
 * Compares, for each PathSystem in a scene, the enemies counted with those that can be placed.
 * Open enemy paths are gathered once each, and a single reopening path is enough to pass the
 * level.
 */
#include "game/battle/placeable_enemies_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/scene_check.h"
#include "game/battle/path_system.h"

namespace game {

void CheckThatEveryCountedEnemyCanBePlaced(engine::content::SceneUnderCheck& scene) {
  for (const PathSystem* paths : scene.ComponentsOf<PathSystem>()) {
    const int counted = paths->ReturnNumberOfEnemiesOnScene();
    // A path listed twice counts twice but receives one enemy at a time.
    std::vector<const Path*> open;
    bool reopens = false;
    for (const engine::Ref<Path>& path : paths->Paths) {
      if (!path || path->PathTag != PathTag::AI || !path->Open) continue;
      if (std::find(open.begin(), open.end(), path.Get()) == open.end()) open.push_back(path.Get());
      reopens = reopens || path->SpawnMode == SpawnMode::Infinite;
    }
    const int placeable = static_cast<int>(open.size());
    // If the list holds path A twice and path B once, both open and neither reopening, 3 are
    // counted but 2 can be placed, so the level is reported.
    if (reopens || placeable >= counted) continue;
    scene.Report(*paths, "Paths",
                 "the level counts " + std::to_string(counted) + " enemies (one per enemy path) but can only ever " +
                     "place " + std::to_string(placeable) +
                     ": no open enemy path reopens after a kill (SpawnMode Infinite) and nothing opens a closed "
                     "one, so it can never be won");
  }
}

}  // namespace game
