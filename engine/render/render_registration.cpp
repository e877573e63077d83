#include "engine/render/render_registration.h"

#include "engine/content/registry.h"
#include "engine/render/camera.h"
#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"

namespace engine {

void RegisterRenderComponents(content::Registry& registry) {
  registry.Component<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
  registry.Component<VirtualCamera>("VirtualCamera").Field("fieldOfView", &VirtualCamera::fieldOfView);
  registry.Component<CameraNoise>("CameraNoise")
      .Field("AmplitudeGain", &CameraNoise::AmplitudeGain)
      .Field("FrequencyGain", &CameraNoise::FrequencyGain)
      .Field("PositionAmplitude", &CameraNoise::PositionAmplitude)
      .Field("RotationAmplitude", &CameraNoise::RotationAmplitude)
      .Field("Frequency", &CameraNoise::Frequency)
      .Field("Seed", &CameraNoise::Seed);
}

}  // namespace engine
