#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "game/core/game_event.h"
#include "game/movement/motion_handler.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIPathPoint;
class RotatingTheObjectWhenTouch;

// Walks its scene object through AllPathPoints, one straight leg at a time, and reports every arrival. Between a
// pass-through point and the next leg the walker rests two frames; at a stop point the run ends, and the point
// stays first until the next run drops it.
//
// Events of one arrival, in order: ReachingPoint, then at a stop point StoppedAtPoint, the point's own
// ReachingPoint and MovingStopped; at a pass-through point the point's own ReachingPoint alone.
class ModuleForMovingThroughSpecifiedPoints : public MotionHandler {
 public:
  ReachingPointEvent ReachingPoint;
  StoppedAtPointEvent StoppedAtPoint;
  GameEvent<> StartMoving;
  // The run was stopped: by StopMoving, which arrival at a stop point calls too.
  GameEvent<> MovingStopped;
  // No points are left to visit. IsStarting stays true until StopMoving.
  GameEvent<> RouteEnded;

  // Starts MoveToPoint unless a run is already active (or ended without StopMoving); then raises StartMoving and
  // sets IsStarting.
  void StartMovingThroughPoints();
  // Stops every routine of this component (the run and a leg in progress), raises MovingStopped, clears
  // IsStarting.
  void StopMoving();
  // Reverses the direction and the route, then runs the whole route again from its far end.
  void MovingInOppositeDirection();
  // The run along the route.
  engine::Routine MoveToPoint();

 protected:
  friend void RegisterMovementComponents(engine::content::Registry& registry);

  // Optional: the aiming rig whose horizontal aim is held on the heading of the point ahead while a leg is
  // walked.
  engine::Ref<game::RotatingTheObjectWhenTouch> RotatingTheObjectWhenTouch;
  // The point most recently arrived at; a destroyed one counts as none.
  engine::Ref<AIPathPoint> LastPoint;

 private:
  // Whether a walker can travel the leg to `point` at its speed; logs why not.
  bool CanTravelTo(const AIPathPoint& point) const;
};

}  // namespace game
