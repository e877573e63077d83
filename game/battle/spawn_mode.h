#pragma once

namespace game {

// Whether a path may receive a new enemy after its enemy died.
enum class SpawnMode { Infinite = 0, ForbiddenToSpawnAgain = 1 };

}  // namespace game
