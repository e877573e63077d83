#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/core/game_event.h"
#include "game/movement/animator_extensions.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIPathPoint;
class Path;

// Base of every walker: its route, its movement settings and direction, and MoveByTime, which carries the walker
// to one point in a straight line while turning it.
class MotionHandler : public AnimatorExtensions {
 public:
  enum class Mode { CameraMode = 0, Person = 1 };  // CameraMode: moved only, never turned
  enum class DirectionMovement { Forward = 0, Backwards = 1 };
  struct MovementCharacteristicsInfo {
    float Speed = 1.0f;  // world units per second of scaled game time
    float RotationIntensity = 0.5f;
  };
  class ReachingPointEvent : public GameEvent<engine::Ref<AIPathPoint>> {};
  class StoppedAtPointEvent : public GameEvent<engine::Ref<AIPathPoint>> {};
  class MovementSpeedHasBeenChangedEvent : public GameEvent<int> {};
  class RotationSpeedHasBeenChangedEvent : public GameEvent<float> {};
  class DirectionMovementHasChangedEvent : public GameEvent<DirectionMovement> {};

  Mode CurrentMode = Mode::Person;
  // For authoring routes; nothing reads them at run time.
  std::shared_ptr<const engine::Template> PathPointTemplate;
  engine::Ref<engine::SceneObject> PathPointsParent;
  // Its points are appended to AllPathPoints before the first frame.
  engine::Ref<game::Path> Path;
  // Still to be visited, the next target first.
  std::vector<engine::Ref<AIPathPoint>> AllPathPoints;
  // A run along the route is active.
  bool IsStarting = false;
  // Duration of the current or most recent leg, in seconds.
  float SmoothMovementTime = 0.8f;
  MovementSpeedHasBeenChangedEvent MovementSpeedHasBeenChanged;
  RotationSpeedHasBeenChangedEvent RotationSpeedHasBeenChanged;
  DirectionMovementHasChangedEvent DirectionMovementHasChanged;

  // Moves the walker from where it stands towards targetPosition over `time` seconds, one frame at a time; in
  // Person mode it also turns, over speedOfRotation seconds, to targetRotation (or at once to face LookAtTarget).
  engine::Routine MoveByTime(glm::vec3 targetPosition, glm::quat targetRotation, float time, float speedOfRotation);

  void SetSpeed(int speed);
  void SetRotationIntensity(float rotation);
  void SetLoopMovement(bool value);
  // Empty for none.
  void SetLookAtTarget(engine::Transform* target);
  void DirectionMovementReverse();
  DirectionMovement GetDirection() const { return Direction; }
  float GetSmoothMovementTime() const { return SmoothMovementTime; }

 protected:
  friend void RegisterMovementComponents(engine::content::Registry& registry);

  // Loads the route.
  void Start() override;

  // When set, a walker in Person mode faces this object at the start of every leg instead of turning to the
  // point's rotation.
  engine::Ref<engine::SceneObject> LookAtTarget;
  DirectionMovement Direction = DirectionMovement::Forward;
  // The whole route as loaded, to rebuild AllPathPoints when the direction is reversed.
  std::vector<engine::Ref<AIPathPoint>> TempPathPoints;
  // Read by nobody here; the enemy brain sets it.
  bool LoopMovement = false;
  engine::Ref<engine::SceneObject> RotateObject;
  // The walker's own settings; legs are timed by the speed of the point they head for.
  MovementCharacteristicsInfo MovementCharacteristics;
};

}  // namespace game
