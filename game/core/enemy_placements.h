#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"

namespace game {

// The enemies placed during one run, by placement id. The spawner records every enemy it places and receives the
// placement's id: 1, 2, 3... counted over the whole run, so the same seed and script give the same ids. A pooled
// enemy placed again is a new placement; its earlier ids then name no enemy. The run installs one registry;
// scripts find placements here by id.
class EnemyPlacements {
 public:
  EnemyPlacements() = default;
  EnemyPlacements(const EnemyPlacements&) = delete;
  EnemyPlacements& operator=(const EnemyPlacements&) = delete;

  // The id of this new placement of `enemy`.
  int Record(const engine::Ref<engine::SceneObject>& enemy);
  // The enemy of the placement, active or not; empty when no placement has this id, the enemy was placed again
  // since, or its object was destroyed.
  engine::Ref<engine::SceneObject> Find(int id) const;

  // The id of the latest placement of `enemy`; 0 when it has none.
  int IdOf(const engine::SceneObject& enemy) const;

  static bool IsInstalled();
  // The installed registry; throws std::logic_error when none is.
  static EnemyPlacements& Current();
  // Installs `placements` (not owned; null uninstalls) and returns the one installed before.
  static EnemyPlacements* SetCurrent(EnemyPlacements* placements);

 private:
  std::vector<engine::Ref<engine::SceneObject>> byId_;  // id 1 first; emptied when placed again
};

}  // namespace game
