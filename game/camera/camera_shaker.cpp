/*
 * Finds the noise of the first active virtual camera on waking and drives its two gains. The shake
 * and reset methods differ in the values they choose, and both end in SetGains, the one place that
 * touches the noise. A timed shake is a routine that sets the gains, waits, then resets them.
 */
#include "game/camera/camera_shaker.h"

#include "engine/routines/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

namespace game {

void CameraShaker::Awake() {
  _virtualCamera = engine::VirtualCamera::FirstActive(GetEngine());
  // With no camera, _perlin stays empty and SetGains takes its logging path.
  if (_virtualCamera) _perlin = _virtualCamera->Noise();
}

void CameraShaker::ShakeCamera() { ShakeCamera(DefaultShakeAmplitude, DefaultShakeFrequency); }

void CameraShaker::ShakeCamera(float amplitude, float frequency) { SetGains(amplitude, frequency); }

void CameraShaker::ShakeCameraWithDuration(float duration) {
  ShakeCameraWithDuration(duration, DefaultShakeAmplitude, DefaultShakeFrequency);
}

void CameraShaker::ShakeCameraWithDuration(float duration, float amplitude, float frequency) {
  StartRoutine(ShakeCameraCo(duration, amplitude, frequency));
}

engine::Routine CameraShaker::ShakeCameraCo(float duration, float amplitude, float frequency) {
  SetGains(amplitude, frequency);
  // A 3 second shake started 1 second into a 2 second one drops to the idle sway at second 2, when
  // the first routine resumes.
  co_await engine::WaitForSeconds(duration);
  CameraReset();
}

void CameraShaker::CameraReset() { SetGains(IdleAmplitude, IdleFrequency); }

void CameraShaker::SetGains(float amplitude, float frequency) {
  engine::CameraNoise* noise = _perlin.Get();
  if (!noise) {
    // A rig without a noisy virtual camera still plays; it only does not shake.
    if (!_missingNoiseReported) {
      _missingNoiseReported = true;
      engine::Log::Error("CameraShaker found no virtual camera with a CameraNoise; the view is not shaken",
                         Owner().Name());
    }
    return;
  }
  noise->AmplitudeGain = amplitude;
  noise->FrequencyGain = frequency;
}

}  // namespace game
