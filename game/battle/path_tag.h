#pragma once

namespace game {

// Whose route a path is.
enum class PathTag { Player = 0, AI = 1 };

}  // namespace game
