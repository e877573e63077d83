/*
 * Moves the hands and zooms the virtual camera for the aiming, reloading and rest poses, with
 * routines that advance once a frame. Each pose method works out its target from the rest values
 * taken in Start, so repeated calls do not add up, and starts its routines through StartInSlot,
 * with one slot for the hands and one for the zoom. A change of detection goes out through an
 * event that the component itself listens to. Start has to run before a pose method, since the
 * rest values are zero until then.
 */
#include "game/camera/camera_animator.h"

#include <algorithm>
#include <string_view>

#include <glm/common.hpp>

#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "game/battle/hit_controller.h"
#include "game/core/required_reference.h"
#include "game/player/input_controller.h"

namespace game {
namespace {

// The offset and the drop are in the local units of Hands, the times in seconds and the zoom in
// degrees.
constexpr float kAimingOffsetX = 0.12f;
constexpr float kReloadingDrop = 0.5f;
constexpr float kReloadingTime = 6.0f;
constexpr float kAimingZoom = 20.0f;
constexpr float kOneSecond = 1.0f;

}  // namespace

void CameraAnimator::Awake() {
  if (!VirtualCamera) VirtualCamera = GetComponentInChildren<engine::VirtualCamera>();
  RotatingTheObjectWhenTouch = GetComponentInChildren<game::RotatingTheObjectWhenTouch>();
  CameraShaker = GetComponentInChildren<game::CameraShaker>();
  Required(InputController::Instance(), "InputController").TouchEnded.Subscribe(this, &CameraAnimator::DisablingAutoaim);
}

void CameraAnimator::Start() {
  // What is missing here is reported when a routine first needs it.
  if (VirtualCamera) FieldOfView = VirtualCamera->fieldOfView;
  if (Hands) HandsPosition = Hands->GetTransform().LocalPosition();
  DetectApproximateHasChanged.Subscribe(this, &CameraAnimator::DetectApproximateEvent);
  // The kill focus is a flourish: a scene without hit registration simply has none.
  if (const engine::Ref<HitController> hits = HitController::Instance()) {
    hits->HitTarget.Subscribe(this, &CameraAnimator::FocusOnAnEnemyAfterKilling);
  }
}

// Ended raises a change only if a target was detected, and it does not move the hands back to
// rest.
void CameraAnimator::OnAiming(TouchStage stage) {
  switch (stage) {
    case TouchStage::Ended:
      DetectApproximateIsActive = false;
      SetDetectApproximate(false);
      break;
    case TouchStage::Began:
      ReturnWeaponToAimingPosition();
      DetectApproximateIsActive = true;
      break;
    default:
      break;
  }
}

void CameraAnimator::ReturnWeaponToAimingPosition() {
  StartInSlot(RunRoutineAiming, ApplyOfAimingForHands(HandsPosition.x - kAimingOffsetX, HandsPosition.y, kOneSecond));
  ZoomInOnCamera(kAimingZoom);
}

// Uses the hands slot alone, so a zoom under way carries on during the reload.
void CameraAnimator::ReturnWeaponToReloadingPosition() {
  StartInSlot(RunRoutineAiming,
              ApplyOfAimingForHands(HandsPosition.x, HandsPosition.y - kReloadingDrop, kReloadingTime));
}

void CameraAnimator::ReturnWeaponToItsOriginalPosition() {
  StartInSlot(RunRoutineAiming, ApplyOfAimingForHands(HandsPosition.x, HandsPosition.y, kOneSecond));
  ZoomNullable();
}

// Counts from the rest value, not the present view: with a rest of 60, the aiming zoom of 20 leads
// towards 40 and a following 30 towards 30, not 10.
void CameraAnimator::ZoomInOnCamera(float multiplier) {
  StartInSlot(RunRoutineDetectApproximate, ApplyOfAimingForCamera(FieldOfView - multiplier, kOneSecond));
}

void CameraAnimator::ZoomNullable() {
  StartInSlot(RunRoutineDetectApproximate, ApplyOfAimingForCamera(FieldOfView, kOneSecond));
}

void CameraAnimator::SetShaking(bool value) {
  game::CameraShaker& shaker = Required(CameraShaker, "CameraShaker");
  if (value) {
    shaker.ShakeCamera();
  } else {
    shaker.CameraReset();
  }
}

engine::Routine CameraAnimator::ApplyOfAimingForHands(float deviationX, float deviationY, float time) {
  float currentTime = 0.0f;
  while (currentTime < time) {
    if (!HasHands()) co_return;
    engine::Transform& hands = Hands->GetTransform();
    const glm::vec3 p = hands.LocalPosition();
    // Applied to the way still left: with time 1 and frames of 0.25 s, t is 0, 0.25, 0.5 and 0.75,
    // which leaves 100, 75, 37.5 and about 9 percent of the way.
    const float t = std::clamp(currentTime / time, 0.0f, 1.0f);
    hands.SetLocalPosition({glm::mix(p.x, deviationX, t), glm::mix(p.y, deviationY, t), p.z});
    currentTime += GetEngine().DeltaTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine CameraAnimator::ApplyOfAimingForCamera(float endFieldOfView, float time) {
  if (!(time > 0.0f) || !HasVirtualCamera()) co_return;
  float currentTime = 0.0f;
  const float fieldOfView = VirtualCamera->fieldOfView;
  while (currentTime < time) {
    // Tested again after each frame's wait, as the camera may have been destroyed in between.
    if (!HasVirtualCamera()) co_return;
    VirtualCamera->fieldOfView = glm::mix(fieldOfView, endFieldOfView, currentTime / time);
    currentTime += GetEngine().DeltaTime();
    co_await engine::NextFrame{};
  }
}

void CameraAnimator::SetDetectApproximate(bool value) {
  // A held target is reported again at each detection check; without this test every report would
  // restart the zoom from the beginning.
  if (value == _detectApproximate) return;
  _detectApproximate = value;
  DetectApproximateHasChanged.Raise(value);
}

void CameraAnimator::StartInSlot(engine::RoutineHandle& slot, engine::Routine routine) {
  // Two routines in one slot would both write the same value each frame and pull it towards
  // different targets.
  if (slot) StopRoutine(slot);
  slot = StartRoutine(std::move(routine));
}

bool CameraAnimator::HasHands() {
  return IsPresent(Hands.Exists(), _missingHandsReported, "CameraAnimator has no Hands; the weapon is not moved");
}

bool CameraAnimator::HasVirtualCamera() {
  return IsPresent(VirtualCamera.Exists(), _missingVirtualCameraReported,
                   "CameraAnimator has no VirtualCamera; the view is not zoomed");
}

// The flag silences only repeated log lines; presence is judged anew on each call, so a reference
// filled in later works.
bool CameraAnimator::IsPresent(bool present, bool& reported, std::string_view missing) {
  if (!present && !reported) {
    reported = true;
    engine::Log::Error(missing, Owner().Name());
  }
  return present;
}

}  // namespace game
