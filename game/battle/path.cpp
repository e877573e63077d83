/*
 * Settles where a path's enemy appears and sets that enemy walking on request.
 */
#include "game/battle/path.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "game/core/required_reference.h"
#include "game/enemies/ai_brain.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/movement/ai_path_point.h"

namespace game {

void Path::Awake() {
  if (SpawnPoint) return;
  // Calling front on an empty vector is undefined, so this must come first. A path with an
  // authored spawn point has already returned and may have no points.
  if (_path.empty()) throw std::logic_error("path '" + Owner().Name() + "' has no points to spawn at");
  SpawnPoint = _path.front();
}

void Path::StartMovement() {
  game::AIBrain& brain = Required(Brain, "Brain");
  Required(brain.ModuleForMovingThroughSpecifiedPoints, "ModuleForMovingThroughSpecifiedPoints")
      .StartMovingThroughPoints();
}

}  // namespace game
