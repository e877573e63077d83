#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "game/battle/path.h"
#include "game/core/singleton_behaviour.h"

namespace game {

// The level's paths, in authored order.
class PathSystem : public SingletonBehaviour<PathSystem> {
 public:
  std::vector<engine::Ref<Path>> Paths;
  // For authoring paths; nothing reads it at run time.
  std::shared_ptr<const engine::Template> PathPointTemplate;

  // The paths tagged AI, open or not: the level's number of enemies. A destroyed path counts no longer.
  int ReturnNumberOfEnemiesOnScene() const;
  // The first open path with this tag, and for an enemy's path with this brain mode; empty when none matches.
  engine::Ref<Path> ReturnPathThatMatches(game::PathTag pathTag, OperatingMode brainMode) const;
};

}  // namespace game
