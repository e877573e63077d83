#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/routines/task.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_handles.h"
#include "game/player/axis_locking.h"

namespace engine::content {
class Registry;
}

namespace game {

// The aiming rig of the player's character: every frame while active it turns a horizontal angle (world yaw,
// xRot) and a vertical one (elevation, yRot: positive aims up, the rig's pitch is -yRot) by the finger's
// movement, adds auto-aim towards AimTarget, the held heading while walking and a timed vertical pull, scales it
// all by the sensitivity's drag factor, keeps both angles within limits around a centre and eases the rig's world
// rotation towards the result with a fresh short tween. Angles are in degrees.
class RotatingTheObjectWhenTouch : public engine::Component {
 public:
  bool IsActive = true;
  bool AutoaimMode = true;
  // Gain of the auto-aim and horizontal-hold corrections.
  float AimSensitivitySpeed = 3.0f;
  // 0..1 between the smallest and the largest drag factor.
  float Sensitivity = 0.01f;
  float yCurrent = 0.0f;  // centre of the vertical range
  float yMaxLimit = 45.0f;
  float xCurrent = 0.0f;  // centre of the horizontal range; the rig's yaw from the first frame on
  float xMaxLimit = 60.0f;
  // What auto-aim turns towards; written by the camera's target detection. A destroyed one counts as none.
  engine::Ref<engine::SceneObject> AimTarget;

  // The aiming step; nothing while IsActive is false.
  void RotationAnObject();
  // Kills the rig's tweens, then eases its world rotation linearly to `towards` over `duration` seconds.
  engine::TweenHandle RotationToQuaternion(glm::quat towards, float duration);
  // Kills, without completing, every tween of the rig's transform.
  void StopMoveEffects();

  // With true holds the horizontal heading at `angle`; with false lets go and keeps the last angle.
  void SetFixItAtCertainAngleForXAxis(bool value, float angle);
  void SetFixItAtCertainAngleForYAxis(bool value);
  void SetFixItAtCertainAngleForYAxis(bool value, float angle);
  // With true pulls towards `angle` for `delay` whole seconds of scaled game time, then switches the pull off
  // whoever set it since; with false switches it off at once.
  engine::AsyncVoid SetFixItAtCertainAngleForYAxis(bool value, float angle, int delay);
  void SetAimingTarget(engine::Transform* target);
  // Sets the target, then after `delay` whole seconds of scaled game time clears whatever target is set by then.
  engine::AsyncVoid SetAimingTarget(engine::Transform* target, int delay);
  // The standard target (PositionSightWhileMovingObject) with true, none with false.
  void SetAimingTarget(bool assignStandardTarget);
  // Locks add up: only UnlockAll frees the axes.
  void SetAxisLocking(AxisLocking value);
  void SetActivity(bool value);
  // A one-second pull towards the ground (with true), or off.
  void TiltToGround(bool value);
  // A one-second pull towards the alignment angle (with true), or off.
  void TiltToAlignment(bool value);

  // The aim's own angles, unwrapped (they may leave 0..360).
  float XRot() const { return xRot; }
  float YRot() const { return yRot; }

 protected:
  friend void RegisterPlayerComponents(engine::content::Registry& registry);

  void Start() override;
  void Update() override { RotationAnObject(); }

  bool xFixItAtCertainAngle = false;
  bool yFixItAtCertainAngle = false;
  bool xAxisLocking = false;
  bool yAxisLocking = false;
  engine::Ref<engine::SceneObject> PositionSightWhileMovingObject;
  // A reference object placed in the rig; nothing reads it.
  engine::Ref<engine::SceneObject> ZeroPosition;

 private:
  // The easing tween lasts this many frame delta times.
  float TimeSmoothingInterpolation = 5.0f;
  float maxSensitivity = 5.0f;
  float minSensitivity = 0.01f;
  float yRot = 0.0f;
  float xRot = 0.0f;
  float TargetAngleX = 111.0f;
  float TargetAngleY = 111.0f;
  float AlignmentAngle = 70.0f;
  float InclinationAngle = -20.0f;
  engine::TweenHandle _currentMoveTween;
};

}  // namespace game
