#pragma once

namespace engine::content {
class SceneUnderCheck;
}

namespace game {

// Reports a level that counts more enemies than it can ever place, which can never be won: the level counts one
// enemy per enemy path of its PathSystem, but places one on each open enemy path at the start and afterwards only
// on the paths that reopen when their enemy dies (SpawnMode Infinite). Closed paths stay closed, since nothing
// authored opens a path.
void CheckThatEveryCountedEnemyCanBePlaced(engine::content::SceneUnderCheck& scene);

}  // namespace game
