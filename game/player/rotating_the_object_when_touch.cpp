#include "game/player/rotating_the_object_when_touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/extension_methods.h"

namespace game {
namespace {

// The shortest signed turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// Also defined for inverted (negative) authored limits, which leave only the lower bound.
float ClampAround(float value, float centre, float halfWidth) {
  return std::max(centre - halfWidth, std::min(value, centre + halfWidth));
}

// Pitch (x) and yaw (y), 0..360, of the rotation that looks along `forward`.
glm::vec3 LookAngles(glm::vec3 forward) { return engine::EulerFromQuat(engine::LookRotation(forward)); }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void RotatingTheObjectWhenTouch::Start() {
  xCurrent = LookAngles(GetTransform().Forward()).y;
  xRot = xCurrent;
}

void RotatingTheObjectWhenTouch::RotationAnObject() {
  if (!IsActive) return;
  engine::Engine& engine = GetEngine();
  const float dt = engine.DeltaTime();

  const engine::Input& input = engine.GetInput();
  float h = xAxisLocking ? 0.0f : input.GetAxis("Mouse X");
  float v = yAxisLocking ? 0.0f : input.GetAxis("Mouse Y");
  if (input.TouchCount() > 0) {
    const glm::vec2 moved = input.GetTouch(0).deltaPosition;
    if (!xAxisLocking) h = moved.x;
    if (!yAxisLocking) v = moved.y;
  }

  const engine::Transform& rig = GetTransform();
  const glm::vec3 current = LookAngles(rig.Forward());
  if (AutoaimMode) {
    if (const engine::SceneObject* target = AimTarget.Get()) {
      const glm::vec3 direction = ExtensionMethods::GetDirections(rig.Position(), target->GetTransform().Position());
      // A target where the rig stands gives no direction to turn to.
      if (IsFinite(direction)) {
        const glm::vec3 desired = LookAngles(direction);
        h += DeltaAngle(current.y, desired.y) * dt * AimSensitivitySpeed;
        v -= DeltaAngle(current.x, desired.x) * dt * AimSensitivitySpeed;
      }
    }
  }
  if (xFixItAtCertainAngle) {
    // The range is centred on the held heading as seen from xRot, which is not wrapped to 0..360: a heading just
    // across 0 from the aim must not swing the aim round the long way.
    xCurrent = xRot + DeltaAngle(xRot, TargetAngleX);
    h += DeltaAngle(current.y, TargetAngleX) * dt * AimSensitivitySpeed;
  }
  if (yFixItAtCertainAngle) {
    // Deliberately without the gain and added with this sign: the authored tilt angles are tuned to it.
    v += DeltaAngle(current.x, TargetAngleY) * dt;
  }

  const float k = std::lerp(minSensitivity, maxSensitivity, std::clamp(Sensitivity, 0.0f, 1.0f));
  yRot = ClampAround(yRot + v * k, yCurrent, yMaxLimit);
  xRot = ClampAround(xRot + h * k, xCurrent, xMaxLimit);
  RotationToQuaternion(engine::QuatFromEuler({-yRot, xRot, 0.0f}), TimeSmoothingInterpolation * dt);
}

engine::TweenHandle RotatingTheObjectWhenTouch::RotationToQuaternion(glm::quat towards, float duration) {
  StopMoveEffects();
  _currentMoveTween = engine::TweenRotation(GetEngine().Tweens(), GetTransform(), towards, duration)
                          .SetEase(engine::Ease::Linear);
  return _currentMoveTween;
}

void RotatingTheObjectWhenTouch::StopMoveEffects() { engine::KillTweensOf(GetEngine().Tweens(), GetTransform()); }

void RotatingTheObjectWhenTouch::SetFixItAtCertainAngleForXAxis(bool value, float angle) {
  if (value) TargetAngleX = angle;
  xFixItAtCertainAngle = value;
}

void RotatingTheObjectWhenTouch::SetFixItAtCertainAngleForYAxis(bool value) { yFixItAtCertainAngle = value; }

void RotatingTheObjectWhenTouch::SetFixItAtCertainAngleForYAxis(bool value, float angle) {
  if (value) TargetAngleY = angle;
  yFixItAtCertainAngle = value;
}

engine::AsyncVoid RotatingTheObjectWhenTouch::SetFixItAtCertainAngleForYAxis(bool value, float angle, int delay) {
  SetFixItAtCertainAngleForYAxis(value, angle);
  if (!value) co_return;
  const engine::Ref<RotatingTheObjectWhenTouch> self(this);
  engine::Routine wait = ExtensionMethods::DelayInStream(delay);
  co_await std::move(wait);
  // The timer outlives the rig when the rig is destroyed meanwhile.
  if (self) self->yFixItAtCertainAngle = false;
}

void RotatingTheObjectWhenTouch::SetAimingTarget(engine::Transform* target) {
  AimTarget = target ? engine::Ref<engine::SceneObject>(&target->Owner()) : engine::Ref<engine::SceneObject>();
}

engine::AsyncVoid RotatingTheObjectWhenTouch::SetAimingTarget(engine::Transform* target, int delay) {
  SetAimingTarget(target);
  const engine::Ref<RotatingTheObjectWhenTouch> self(this);
  engine::Routine wait = ExtensionMethods::DelayInStream(delay);
  co_await std::move(wait);
  // The timer outlives the rig when the rig is destroyed meanwhile.
  if (self) self->AimTarget = {};
}

void RotatingTheObjectWhenTouch::SetAimingTarget(bool assignStandardTarget) {
  AimTarget = assignStandardTarget ? PositionSightWhileMovingObject : engine::Ref<engine::SceneObject>();
}

void RotatingTheObjectWhenTouch::SetAxisLocking(AxisLocking value) {
  switch (value) {
    case AxisLocking::xAxisLock:
      xAxisLocking = true;
      break;
    case AxisLocking::yAxisLock:
      yAxisLocking = true;
      break;
    case AxisLocking::AllAxisLock:
      xAxisLocking = true;
      yAxisLocking = true;
      break;
    case AxisLocking::UnlockAll:
      xAxisLocking = false;
      yAxisLocking = false;
      break;
  }
}

void RotatingTheObjectWhenTouch::SetActivity(bool value) { IsActive = value; }

void RotatingTheObjectWhenTouch::TiltToGround(bool value) {
  if (value) {
    SetFixItAtCertainAngleForYAxis(true, InclinationAngle, 1);
  } else {
    yFixItAtCertainAngle = false;
  }
}

void RotatingTheObjectWhenTouch::TiltToAlignment(bool value) {
  if (value) {
    SetFixItAtCertainAngleForYAxis(true, AlignmentAngle, 1);
  } else {
    yFixItAtCertainAngle = false;
  }
}

}  // namespace game
