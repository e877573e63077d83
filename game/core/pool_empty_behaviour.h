#pragma once

namespace game {

// What a pool does when asked for an instance while it holds none.
enum class PoolEmptyBehaviour {
  AllocateMore = 0,
  ReturnNull = 1,
  ReturnCyclicallyAlreadyGiven = 2,
};

}  // namespace game
