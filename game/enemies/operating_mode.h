#pragma once

#include <cstdint>

namespace game {

// How an enemy behaves on its path; a path names the mode of the enemy it receives. The enemy brain's base class
// takes this type as its nested OperatingMode.
enum class OperatingMode : std::int32_t { Patrol = 0, Freeze = 1, ReachEndPoint = 2 };

}  // namespace game
