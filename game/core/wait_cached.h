#pragma once

#include "engine/routines/waits.h"

namespace game {

// Shared wait objects for the whole process, one per kind and duration; nothing is ever evicted. Each waiter
// on a shared wait is timed from the moment it begins to wait. Main thread only.
class WaitCached {
 public:
  static const engine::WaitForEndOfFrame& EndOfFrame();
  static const engine::WaitForPhysicsStep& PhysicsStep();
  // Keyed by the exact float value.
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);
};

}  // namespace game
