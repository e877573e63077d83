/*
 * Finds the target ahead of the player and turns it into an aim target and a zoom. A physics step
 * that is due casts the ray, follows the hit object's CustomObjectsContainer to a brain or barrel,
 * and passes a fit one to AimAt. SetDetectApproximate then raises the change that
 * DetectApproximateEvent answers with the zoom. Aiming guards the rig's target, while
 * DetectApproximate guards the zoom, and the two can differ. The kill focus runs beside all this
 * and touches neither.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/routines/waits.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "game/camera/camera_animator.h"
#include "game/core/custom_objects_container.h"
#include "game/core/extension_methods.h"
#include "game/core/required_reference.h"
#include "game/core/shootable_tags.h"
#include "game/enemies/ai_brain.h"
#include "game/enemies/barrel.h"
#include "game/movement/module_for_moving_through_specified_points.h"

namespace game {
namespace {

constexpr float kDetectedZoom = 30.0f;
constexpr float kKillFocusZoom = 40.0f;
constexpr float kKillFocusHold = 2.0f;
constexpr float kKillFocusZoomTime = 1.0f;

}  // namespace

void CameraAnimator::FixedUpdate() { DetectApproximateLocationOfEnemy(); }

void CameraAnimator::DetectApproximateLocationOfEnemy() {
  const double now = GetEngine().Clock().gameTime;
  if (now < NextCheckTime) return;
  // Counted from now rather than from the due time, so a late step is not followed by catch-up
  // checks: with 0.1, a check at 1.03 makes the next one due at 1.13.
  NextCheckTime = now + CheckDetectTimeInterval;
  if (!DetectApproximateIsActive) return;

  const engine::Ref<engine::SceneObject> found =
      ExtensionMethods::SearchObjectWithinShootingDistance(GetTransform(), LayerMask.value).second;
  engine::SceneObject* object = found.Get();
  if (!object) {
    SetDetectApproximate(false);
    // Clears the flag even when DetectApproximate was already false and no event was raised, as
    // can happen after AutoaimWhenDetected.
    Aiming = false;
    return;
  }
  const bool enemy = object->CompareTag(kEnemyTag) || object->CompareTag(kEnemyHeadTag);
  if (!enemy && !object->CompareTag(kBarrelTag)) return;

  // The tag decides which reference the container must hold: a body or head needs the brain, a
  // barrel needs the barrel.
  const CustomObjectsContainer* container = object->GetComponentInChildren<CustomObjectsContainer>();
  if (!container) return ReportUnfitTarget(*object, "no CustomObjectsContainer");
  engine::SceneObject* location = container->ApproximateLocation.Get();
  if (!location) return ReportUnfitTarget(*object, "no ApproximateLocation in its CustomObjectsContainer");
  if (enemy) {
    const AIBrain* brain = container->AIBrain.Get();
    if (!brain) return ReportUnfitTarget(*object, "no AIBrain in its CustomObjectsContainer");
    ActivateDetectionEnemy(*brain, location->GetTransform());
  } else {
    const Barrel* barrel = container->Barrel.Get();
    if (!barrel) return ReportUnfitTarget(*object, "no Barrel in its CustomObjectsContainer");
    ActivateDetectionBarrel(*barrel, location->GetTransform());
  }
}

void CameraAnimator::ActivateDetectionEnemy(const AIBrain& brain, engine::Transform& approximateLocation) {
  // A brain without a route follower never walks, so it is never a target.
  const game::ModuleForMovingThroughSpecifiedPoints* follower = brain.ModuleForMovingThroughSpecifiedPoints.Get();
  // Like an untagged object, an unfit enemy only fails to become the target; one already held is
  // kept.
  if (brain.IsDead() || !follower || !follower->IsStarting) return;
  AimAt(approximateLocation);
}

void CameraAnimator::ActivateDetectionBarrel(const Barrel& barrel, engine::Transform& approximateLocation) {
  if (!barrel.IsActive) return;
  AimAt(approximateLocation);
}

void CameraAnimator::AimAt(engine::Transform& approximateLocation) {
  // A second enemy crossing the ray does not replace the first. The rig gets its target before the
  // change is raised, so listeners find it in place.
  if (!Aiming) {
    Aiming = true;
    Rig().SetAimingTarget(&approximateLocation);
  }
  SetDetectApproximate(true);
}

void CameraAnimator::DetectApproximateEvent(bool value) {
  if (value) {
    ZoomInOnCamera(kDetectedZoom);
    return;
  }
  // Returns to rest even if the aiming touch is still held: with a rest of 60, a detected view
  // near 30 widens towards 60, not to the aiming 40.
  ZoomNullable();
  Aiming = false;
  Rig().SetAimingTarget(false);
}

// Leaves DetectApproximate as it is, so this alone starts no zoom; Aiming keeps AimAt from
// replacing the target.
void CameraAnimator::AutoaimWhenDetected(engine::Transform* target) {
  Aiming = true;
  Rig().SetAimingTarget(target);
}

void CameraAnimator::DisablingAutoaim() {
  // Switched off first, so that later checks return before the ray and cannot pick the target up
  // again.
  DetectApproximateIsActive = false;
  SetDetectApproximate(false);
}

engine::AsyncVoid CameraAnimator::FocusOnAnEnemyAfterKilling(engine::Ref<AIBrain> brain) {
  co_await FocusOnAnEnemy(std::move(brain), kKillFocusZoomTime, kKillFocusHold);
}

engine::Routine CameraAnimator::FocusOnAnEnemy(engine::Ref<AIBrain> /*brain*/, float /*duration*/, float delay) {
  const engine::Ref<CameraAnimator> self(this);
  // Not awaited, so the wait starts together with the zoom: with a delay of 2, the view closes in
  // for 1 s, stays for about 1 s, and is back near rest after about 3 s.
  StartRoutine(ApplyOfAimingForCamera(FieldOfView - kKillFocusZoom, kKillFocusZoomTime));
  co_await engine::WaitForSeconds(delay);
  // The wait runs on the process-wide runner and outlives a rig destroyed meanwhile.
  if (!self) co_return;
  self->StartRoutine(self->ApplyOfAimingForCamera(self->FieldOfView, kKillFocusZoomTime));
}

game::RotatingTheObjectWhenTouch& CameraAnimator::Rig() {
  return Required(RotatingTheObjectWhenTouch, "RotatingTheObjectWhenTouch");
}

void CameraAnimator::ReportUnfitTarget(engine::SceneObject& object, std::string_view missing) {
  const engine::Ref<engine::SceneObject> ref(&object);
  // At an interval of 0.1 the same object can be met ten times a second. The list is keyed by
  // object alone, so a different lack found later on the same object is not logged.
  if (std::find(_unfitTargetsReported.begin(), _unfitTargetsReported.end(), ref) != _unfitTargetsReported.end()) {
    return;
  }
  _unfitTargetsReported.push_back(ref);
  std::string message = "CameraAnimator cannot target '";
  message += object.Name();
  message += "' tagged '";
  message += object.Tag();
  message += "': ";
  message += missing;
  engine::Log::Error(message, Owner().Name());
}

}  // namespace game
