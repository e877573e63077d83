#pragma once

#include "engine/scene/component.h"
#include "game/core/game_event.h"
#include "game/movement/motion_handler.h"

namespace game {

// A way point of a route. Its transform gives the target of the leg that ends here (world position), the
// rotation a walker in Person mode turns to, and the heading held by the aiming rig on that leg.
class AIPathPoint : public engine::Component {
 public:
  // Speed times the leg that ends at this point; it must be greater than zero.
  MotionHandler::MovementCharacteristicsInfo MovementCharacteristics;
  // Read by nothing in the game.
  int RangeBeam = 10;
  // A walker that arrives here stops and ends its run.
  bool StopAtPoint = false;
  // Raised when a walker arrives here; its listeners are authored on the point.
  GameEvent<> ReachingPoint;
};

}  // namespace game
