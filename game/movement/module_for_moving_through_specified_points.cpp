#include "game/movement/module_for_moving_through_specified_points.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/services/log.h"
#include "game/core/extension_methods.h"
#include "game/movement/ai_path_point.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace game {

void ModuleForMovingThroughSpecifiedPoints::StartMovingThroughPoints() {
  if (IsStarting) return;
  StartRoutine(MoveToPoint());
  StartMoving.Raise();
  IsStarting = true;
}

void ModuleForMovingThroughSpecifiedPoints::StopMoving() {
  StopAllRoutines();
  MovingStopped.Raise();
  IsStarting = false;
}

void ModuleForMovingThroughSpecifiedPoints::MovingInOppositeDirection() {
  DirectionMovementReverse();
  StopMoving();
  AllPathPoints.assign(TempPathPoints.begin(), TempPathPoints.end());
  std::reverse(AllPathPoints.begin(), AllPathPoints.end());
  std::reverse(TempPathPoints.begin(), TempPathPoints.end());
  StartMovingThroughPoints();
}

engine::Routine ModuleForMovingThroughSpecifiedPoints::MoveToPoint() {
  co_await engine::NextFrame{};
  for (;;) {
    if (AllPathPoints.empty()) {
      // Deliberately neither MovingStopped nor clearing IsStarting: an ended route stays started, so that only
      // StopMoving (or a reversal) lets a new run begin.
      RouteEnded.Raise();
      co_return;
    }
    const engine::Ref<AIPathPoint> point = AllPathPoints.front();
    // The point just reached leaves the route only as the walker sets out again. A destroyed point is dropped
    // unvisited, the same way.
    if (!point || (LastPoint && LastPoint == point)) {
      AllPathPoints.erase(AllPathPoints.begin());
      co_await engine::NextFrame{};
      continue;
    }
    if (!CanTravelTo(*point)) {
      StopMoving();
      co_return;
    }

    const engine::Transform& target = point->GetTransform();
    SmoothMovementTime = ExtensionMethods::CalculateDistanceToObject(GetTransform().Position(), target.Position()) /
                         point->MovementCharacteristics.Speed;
    if (game::RotatingTheObjectWhenTouch* rig = RotatingTheObjectWhenTouch.Get()) {
      rig->SetFixItAtCertainAngleForXAxis(true, engine::EulerFromQuat(engine::LookRotation(target.Forward())).y);
    }
    // The turn always takes a second, whatever the leg's time.
    engine::Routine leg = MoveByTime(target.Position(), target.Rotation(), SmoothMovementTime, 1.0f);
    co_await std::move(leg);
    // A run stopped during the leg never gets here, and its hold deliberately stays on until the next leg's.
    if (game::RotatingTheObjectWhenTouch* rig = RotatingTheObjectWhenTouch.Get()) {
      rig->SetFixItAtCertainAngleForXAxis(false, 0.0f);
    }
    // A point destroyed during the leg has no arrival to report; the check above drops it.
    if (!point) continue;

    LastPoint = point;
    const bool stopHere = point->StopAtPoint;
    ReachingPoint.Raise(point);
    if (stopHere) {
      StoppedAtPoint.Raise(point);
      IsStarting = false;
      if (AIPathPoint* reached = point.Get()) reached->ReachingPoint.Raise();
      StopMoving();
      co_return;
    }
    if (AIPathPoint* reached = point.Get()) reached->ReachingPoint.Raise();
    co_await engine::NextFrame{};
  }
}

bool ModuleForMovingThroughSpecifiedPoints::CanTravelTo(const AIPathPoint& point) const {
  const float speed = point.MovementCharacteristics.Speed;
  if (speed > 0.0f && std::isfinite(speed)) return true;
  // Such a leg would never end (or would end before it began); the run stops instead of hanging there.
  engine::Log::Error("path point '" + point.Owner().Name() + "' has speed " + std::to_string(speed) +
                         ": a walker cannot travel the leg to it",
                     Owner().Name());
  return false;
}

}  // namespace game
