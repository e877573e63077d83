#include "game/battle/path.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "game/movement/ai_path_point.h"

namespace game {

void Path::Awake() {
  if (SpawnPoint) return;
  if (_path.empty()) throw std::logic_error("path '" + Owner().Name() + "' has no points to spawn at");
  SpawnPoint = _path.front();
}

}  // namespace game
