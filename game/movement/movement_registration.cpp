/*
 * Tells the content registry which movement types content may name and which of their members it
 * may fill, listen to or call. Enums and the settings record are declared beside the two
 * components whose fields use them. State that belongs to a run, such as AllPathPoints, LastPoint
 * and IsStarting, is not declared; the route comes in through Path, whose points
 * MotionHandler::Start copies.
 */
#include "game/movement/movement_registration.h"

#include "engine/content/registry.h"
#include "game/battle/path.h"
#include "game/movement/ai_path_point.h"
#include "game/movement/module_for_moving_through_specified_points.h"
#include "game/movement/motion_handler.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace game {

void RegisterMovementComponents(engine::content::Registry& registry) {
  using Follower = ModuleForMovingThroughSpecifiedPoints;
  // The names are paired by hand, so a new enumerator needs its own pair here before content can
  // use it.
  registry.Enum<MotionHandler::Mode>(
      "MotionHandler.Mode", {{"CameraMode", MotionHandler::Mode::CameraMode}, {"Person", MotionHandler::Mode::Person}});
  registry.Enum<MotionHandler::DirectionMovement>("MotionHandler.DirectionMovement",
                                                  {{"Forward", MotionHandler::DirectionMovement::Forward},
                                                   {"Backwards", MotionHandler::DirectionMovement::Backwards}});

  using Characteristics = MotionHandler::MovementCharacteristicsInfo;
  // ReadValue for this record spells the same two names in its list of allowed keys, so a new
  // member has to be added in both places.
  registry.Record<Characteristics>("MovementCharacteristicsInfo")
      .Field("Speed", &Characteristics::Speed)
      .Field("RotationIntensity", &Characteristics::RotationIntensity);

  // Neither this declaration nor ReadValue checks the range of Speed; a point with speed 0 is met
  // at run time, where CanTravelTo logs it and the run stops before the leg begins. The point's
  // ReachingPoint carries no argument, unlike the follower's event of the same name, which passes
  // the point.
  registry.Component<AIPathPoint>("AIPathPoint")
      .Field("MovementCharacteristics", &AIPathPoint::MovementCharacteristics)
      .Field("RangeBeam", &AIPathPoint::RangeBeam)
      .Field("StopAtPoint", &AIPathPoint::StopAtPoint)
      .Event("ReachingPoint", &AIPathPoint::ReachingPoint);

  // Members inherited from MotionHandler are declared through Follower too. Several, such as
  // Direction and LookAtTarget, are protected, which is why both classes name this function as a
  // friend. SetSpeed changes the follower's own record and raises its event, but leg times still
  // come from each point: 6 units to a point with speed 2 take 3 seconds.
  registry.Component<Follower>("ModuleForMovingThroughSpecifiedPoints")
      .Field("CurrentMode", &Follower::CurrentMode)
      .Field("PathPointTemplate", &Follower::PathPointTemplate)
      .Field("PathPointsParent", &Follower::PathPointsParent)
      .Field("LookAtTarget", &Follower::LookAtTarget)
      .Field("Direction", &Follower::Direction)
      .Field("Path", &Follower::Path)
      .Field("LoopMovement", &Follower::LoopMovement)
      .Field("RotateObject", &Follower::RotateObject)
      .Field("MovementCharacteristics", &Follower::MovementCharacteristics)
      .Field("RotatingTheObjectWhenTouch", &Follower::RotatingTheObjectWhenTouch)
      .Event("MovementSpeedHasBeenChanged", &Follower::MovementSpeedHasBeenChanged)
      .Event("RotationSpeedHasBeenChanged", &Follower::RotationSpeedHasBeenChanged)
      .Event("DirectionMovementHasChanged", &Follower::DirectionMovementHasChanged)
      .Event("ReachingPoint", &Follower::ReachingPoint)
      .Event("StoppedAtPoint", &Follower::StoppedAtPoint)
      .Event("StartMoving", &Follower::StartMoving)
      .Event("MovingStopped", &Follower::MovingStopped)
      .Event("RouteEnded", &Follower::RouteEnded)
      .Operation("SetSpeed", &Follower::SetSpeed)
      .Operation("SetRotationIntensity", &Follower::SetRotationIntensity)
      .Operation("SetLoopMovement", &Follower::SetLoopMovement)
      .Operation("SetLookAtTarget", &Follower::SetLookAtTarget)
      .Operation("DirectionMovementReverse", &Follower::DirectionMovementReverse)
      .Operation("StartMovingThroughPoints", &Follower::StartMovingThroughPoints)
      .Operation("StopMoving", &Follower::StopMoving)
      .Operation("MovingInOppositeDirection", &Follower::MovingInOppositeDirection);
}

}  // namespace game
