#include "game/movement/motion_handler.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/tween/ease.h"
#include "game/battle/path.h"
#include "game/movement/ai_path_point.h"

namespace game {

void MotionHandler::Start() {
  if (const game::Path* path = Path.Get(); path && !path->PathPoints().empty()) {
    AllPathPoints.insert(AllPathPoints.end(), path->PathPoints().begin(), path->PathPoints().end());
  }
  TempPathPoints.insert(TempPathPoints.end(), AllPathPoints.begin(), AllPathPoints.end());
}

engine::Routine MotionHandler::MoveByTime(glm::vec3 targetPosition, glm::quat targetRotation, float time,
                                          float speedOfRotation) {
  engine::Transform& walker = GetTransform();
  float elapsed = 0.0f;
  const glm::vec3 start = walker.Position();
  if (CurrentMode == Mode::Person) {
    if (const engine::SceneObject* target = LookAtTarget.Get()) {
      walker.SetRotation(FacingOrUnchanged(walker, target->GetTransform().Position()));
    } else {
      // The turn runs on by itself: the move neither waits for it nor cuts it short.
      StartRoutine(RotationToQuaternion(walker, targetRotation, speedOfRotation, engine::Ease::Linear));
    }
  }
  while (elapsed < time) {
    walker.SetPosition(glm::mix(start, targetPosition, std::clamp(elapsed / time, 0.0f, 1.0f)));
    elapsed += GetEngine().DeltaTime();
    co_await engine::NextFrame{};
  }
  // Deliberately no write at the full fraction: walkers have always rested where the last frame put them, up to
  // one frame's travel short of the target, and started the next leg from there; route timings depend on it.
}

void MotionHandler::SetSpeed(int speed) {
  MovementCharacteristics.Speed = static_cast<float>(speed);
  MovementSpeedHasBeenChanged.Raise(speed);
}

void MotionHandler::SetRotationIntensity(float rotation) {
  MovementCharacteristics.RotationIntensity = rotation;
  RotationSpeedHasBeenChanged.Raise(rotation);
}

void MotionHandler::SetLoopMovement(bool value) { LoopMovement = value; }

void MotionHandler::SetLookAtTarget(engine::Transform* target) {
  LookAtTarget = target ? engine::Ref<engine::SceneObject>(&target->Owner()) : engine::Ref<engine::SceneObject>();
}

void MotionHandler::DirectionMovementReverse() {
  Direction = Direction == DirectionMovement::Forward ? DirectionMovement::Backwards : DirectionMovement::Forward;
  DirectionMovementHasChanged.Raise(Direction);
}

}  // namespace game
