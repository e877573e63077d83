#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/render/virtual_camera.h"
#include "engine/routines/continuation.h"
#include "engine/routines/routine.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/camera/camera_shaker.h"
#include "game/core/common_events.h"
#include "game/core/touch_stage.h"
#include "game/movement/animator_extensions.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace engine::content {
class Registry;
}

namespace game {

// On the player's camera rig: moves the hands-and-weapon model between its rest, aiming and reloading positions
// and zooms the virtual camera while the player aims, one routine of each kind at a time. The rest values are the
// scene's own, taken before the first frame.
class CameraAnimator : public AnimatorExtensions {
 public:
  // Looked up on this object and its children when the component is created.
  engine::Ref<game::RotatingTheObjectWhenTouch> RotatingTheObjectWhenTouch;
  // Authored; looked up like the others when it is not.
  engine::Ref<engine::VirtualCamera> VirtualCamera;
  engine::Ref<game::CameraShaker> CameraShaker;
  // The layers the target detection's ray sees.
  engine::LayerMask LayerMask;
  // Rest field of view and rest local position of Hands.
  float FieldOfView = 0.0f;
  glm::vec3 HandsPosition{0.0f};
  engine::Ref<engine::SceneObject> Hands;
  // Target detection is switched on while the aiming touch is held.
  bool DetectApproximateIsActive = false;
  // Raised only when DetectApproximate changes.
  BoolEvent DetectApproximateHasChanged;

  // Listener of the character's MakeShotFromWeapon: Began raises the weapon and zooms in, Ended switches
  // detection off; the other stages change nothing.
  void OnAiming(TouchStage stage);
  void ReturnWeaponToAimingPosition();
  void ReturnWeaponToReloadingPosition();
  void ReturnWeaponToItsOriginalPosition();
  // Zooms to `multiplier` degrees below the rest field of view over a second.
  void ZoomInOnCamera(float multiplier);
  // Back to the rest field of view over a second.
  void ZoomNullable();
  // The default shake with true, the idle sway with false.
  void SetShaking(bool value);

  // Each frame moves the local x and y of Hands the fraction elapsed/time of the way still left, so the approach
  // accelerates and never quite arrives; the target itself is never written. Time 0 or less writes nothing.
  engine::Routine ApplyOfAimingForHands(float deviationX, float deviationY, float time);
  // A straight ramp from the field of view found at the start; the last write is the last fraction below 1, so
  // the end value itself is never written. Time 0 or less writes nothing.
  engine::Routine ApplyOfAimingForCamera(float endFieldOfView, float time);

  bool DetectApproximate() const { return _detectApproximate; }
  // A different value is stored, then raised; the same value does nothing.
  void SetDetectApproximate(bool value);

 protected:
  friend void RegisterCameraComponents(engine::content::Registry& registry);

  void Awake() override;
  // Takes the rest values from the scene as authored.
  void Start() override;

  bool _detectApproximate = false;
  engine::RoutineHandle RunRoutineAiming;
  engine::RoutineHandle RunRoutineDetectApproximate;

 private:
  // Stops the routine held in `slot`, if any, then starts `routine` and holds it there.
  void StartInSlot(engine::RoutineHandle& slot, engine::Routine routine);
  // False, with one error line in the component's life, when the rig lacks what the routine animates.
  bool HasHands();
  bool HasVirtualCamera();
  bool IsPresent(bool present, bool& reported, std::string_view missing);

  bool _missingHandsReported = false;
  bool _missingVirtualCameraReported = false;
};

}  // namespace game
