/*
 * Ties the camera components' names, fields, events and operations to C++ members, so that content
 * can refer to them by string. Each chain starts with a component type and adds its members one at
 * a time. The strings are separate from the C++ identifiers: renaming a member leaves its string
 * as it was, while changing a string breaks content that uses it. Where a method name is
 * overloaded, a static_cast picks the signature, since the bare member pointer would be ambiguous.
 */
#include "game/camera/camera_registration.h"

#include "engine/content/registry.h"
#include "game/camera/backdrop_camera_sweep.h"
#include "game/camera/camera_animator.h"
#include "game/camera/camera_fade_out.h"
#include "game/camera/camera_shaker.h"
#include "game/enemies/ai_brain.h"

namespace game {

// CameraAnimator names this function a friend because it binds the protected _detectApproximate.
// Values the components work out for themselves, such as FieldOfView and HandsPosition, are not
// bound, since Start overwrites them from the scene.
void RegisterCameraComponents(engine::content::Registry& registry) {
  // With the defaults of 10 degrees and 40 seconds, the view is 10 degrees to one side after 10 s,
  // back in the middle at 20 s and 10 degrees to the other side at 30 s.
  registry.Component<BackdropCameraSweep>("BackdropCameraSweep")
      .Field("Focus", &BackdropCameraSweep::Focus)
      .Field("ArcDegrees", &BackdropCameraSweep::ArcDegrees)
      .Field("Period", &BackdropCameraSweep::Period);

  // Both events are raised as a fade starts, before its tween exists, so a listener still finds
  // the image at its old alpha. Background is marked required because every fade animates it.
  registry.Component<CameraFadeOut>("CameraFadeOut")
      .Field("Background", &CameraFadeOut::Background, engine::content::kRequired)
      .Field("Duration", &CameraFadeOut::Duration)
      .Event("SceneIsFadeInEvent", &CameraFadeOut::SceneIsFadeInEvent)
      .Event("SceneIsFadeOutEvent", &CameraFadeOut::SceneIsFadeOutEvent)
      .Operation("FadeIn", &CameraFadeOut::FadeIn)
      .Operation("FadeOut", &CameraFadeOut::FadeOut);

  // The shakes with an amplitude and a frequency take more than one parameter and are for code only.
  registry.Component<CameraShaker>("CameraShaker")
      .Field("IdleAmplitude", &CameraShaker::IdleAmplitude)
      .Field("IdleFrequency", &CameraShaker::IdleFrequency)
      .Field("DefaultShakeAmplitude", &CameraShaker::DefaultShakeAmplitude)
      .Field("DefaultShakeFrequency", &CameraShaker::DefaultShakeFrequency)
      .Operation("ShakeCamera", static_cast<void (CameraShaker::*)()>(&CameraShaker::ShakeCamera))
      .Operation("ShakeCameraWithDuration",
                 static_cast<void (CameraShaker::*)(float)>(&CameraShaker::ShakeCameraWithDuration))
      .Operation("CameraReset", &CameraShaker::CameraReset);

  // The detection's steps with a target and the kill focus's routine take more than one parameter and are for
  // code only.
  registry.Component<CameraAnimator>("CameraAnimator")
      .Field("VirtualCamera", &CameraAnimator::VirtualCamera)
      .Field("LayerMask", &CameraAnimator::LayerMask)
      .Field("Hands", &CameraAnimator::Hands)
      .Field("_detectApproximate", &CameraAnimator::_detectApproximate)
      .Field("CheckDetectTimeInterval", &CameraAnimator::CheckDetectTimeInterval)
      .Event("DetectApproximateHasChanged", &CameraAnimator::DetectApproximateHasChanged)
      .Operation("OnAiming", &CameraAnimator::OnAiming)
      .Operation("ReturnWeaponToAimingPosition", &CameraAnimator::ReturnWeaponToAimingPosition)
      .Operation("ReturnWeaponToReloadingPosition", &CameraAnimator::ReturnWeaponToReloadingPosition)
      .Operation("ReturnWeaponToItsOriginalPosition", &CameraAnimator::ReturnWeaponToItsOriginalPosition)
      .Operation("ZoomInOnCamera", &CameraAnimator::ZoomInOnCamera)
      .Operation("ZoomNullable", &CameraAnimator::ZoomNullable)
      .Operation("SetShaking", &CameraAnimator::SetShaking)
      .Operation("DetectApproximateLocationOfEnemy", &CameraAnimator::DetectApproximateLocationOfEnemy)
      .Operation("DetectApproximateEvent", &CameraAnimator::DetectApproximateEvent)
      .Operation("AutoaimWhenDetected", &CameraAnimator::AutoaimWhenDetected)
      .Operation("DisablingAutoaim", &CameraAnimator::DisablingAutoaim)
      .Operation("FocusOnAnEnemyAfterKilling", &CameraAnimator::FocusOnAnEnemyAfterKilling);
}

}  // namespace game
