#pragma once

namespace game {

// Where the round of a level stands.
enum class BattleStatus { Victory = 0, Defeat = 1, InProgress = 2 };

}  // namespace game
