#pragma once

#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

// Sets the two gains of the scene's virtual camera noise: an idle sway at shooting positions, a stronger shake
// while the character walks, and timed shakes that fall back to the idle sway when they end.
class CameraShaker : public engine::Component {
 public:
  float IdleAmplitude = 0.1f;
  float IdleFrequency = 1.0f;
  float DefaultShakeAmplitude = 0.5f;
  float DefaultShakeFrequency = 10.0f;

  // The default shake; it stays until another operation writes the gains.
  virtual void ShakeCamera();
  virtual void ShakeCamera(float amplitude, float frequency);
  // Timed shakes keep no handle: a second one does not stop the first, whose end resets the gains regardless.
  virtual void ShakeCameraWithDuration(float duration);
  virtual void ShakeCameraWithDuration(float duration, float amplitude, float frequency);
  virtual engine::Routine ShakeCameraCo(float duration, float amplitude, float frequency);
  // Back to the idle sway.
  virtual void CameraReset();

 protected:
  // Finds the first virtual camera of the loaded scenes, wherever it is, and its noise.
  void Awake() override;
  void Start() override { CameraReset(); }

  engine::Ref<engine::CameraNoise> _perlin;
  engine::Ref<engine::VirtualCamera> _virtualCamera;

 private:
  // Writes both gains; without a noise to write to, logs that once and writes nothing.
  void SetGains(float amplitude, float frequency);

  bool _missingNoiseReported = false;
};

}  // namespace game
