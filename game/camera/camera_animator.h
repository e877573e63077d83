#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/virtual_camera.h"
#include "engine/routines/continuation.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_shaker.h"
#include "game/core/common_events.h"
#include "game/core/touch_stage.h"
#include "game/movement/animator_extensions.h"
#include "game/player/rotating_the_object_when_touch.h"

namespace engine::content {
class Registry;
}

namespace game {

class AIBrain;
class Barrel;

// On the player's camera rig: moves the hands-and-weapon model between its rest, aiming and reloading positions
// and zooms the virtual camera while the player aims, one routine of each kind at a time. The rest values are the
// scene's own, taken before the first frame. While the aiming touch is held it looks for a walking enemy or an
// active barrel ahead, hands it to the aiming rig and zooms further in; a kill zooms deep in and back out.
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
  // The detection check's period and when it is next due, in game time.
  float CheckDetectTimeInterval = 0.1f;
  double NextCheckTime = 0.0;
  // Detection has handed the aiming rig a target.
  bool Aiming = false;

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

  // The physics step's check, due once per CheckDetectTimeInterval whether or not detection is on: casts the
  // ray ahead; nothing on the mask's layer drops the target, an enemy or a barrel may become it, anything else
  // changes nothing.
  void DetectApproximateLocationOfEnemy();
  // A living, walking enemy or an active barrel is a target; the first one found stays the aim target until it
  // is dropped.
  void ActivateDetectionEnemy(const game::AIBrain& brain, engine::Transform& approximateLocation);
  void ActivateDetectionBarrel(const game::Barrel& barrel, engine::Transform& approximateLocation);
  // Listener of DetectApproximateHasChanged: a held target zooms 30 degrees in; losing it zooms back to rest and
  // clears the rig's aim target.
  void DetectApproximateEvent(bool value);
  // Hands `target` to the aiming rig, unchecked.
  void AutoaimWhenDetected(engine::Transform* target);
  // Listener of the input manager's TouchEnded: detection off, target dropped.
  void DisablingAutoaim();
  // Listener of the shot's kills; runs the kill focus on the process-wide runner, so stopping this component's
  // routines does not end it.
  engine::AsyncVoid FocusOnAnEnemyAfterKilling(engine::Ref<game::AIBrain> brain);
  // 40 degrees in over a second, held `delay` seconds of game time, back to rest over a second. Both zooms run
  // outside the zoom slot: they stop no other zoom and none stops them. The brain and the duration are part of
  // the listener's shape only.
  engine::Routine FocusOnAnEnemy(engine::Ref<game::AIBrain> brain, float duration, float delay);

 protected:
  friend void RegisterCameraComponents(engine::content::Registry& registry);

  void Awake() override;
  // Takes the rest values from the scene as authored.
  void Start() override;
  void FixedUpdate() override;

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

  // Hands the target to the rig unless one is held, then marks a target as detected.
  void AimAt(engine::Transform& approximateLocation);
  game::RotatingTheObjectWhenTouch& Rig();
  // One error line per object tagged as a target that does not lead to one.
  void ReportUnfitTarget(engine::SceneObject& object, std::string_view missing);

  bool _missingHandsReported = false;
  bool _missingVirtualCameraReported = false;
  std::vector<engine::Ref<engine::SceneObject>> _unfitTargetsReported;
};

}  // namespace game
