#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// A scene's light and air: one directional sun, a hemisphere of ambient light, distance fog and the sky's
// gradient. The renderer uses the first enabled one of the active scene, defaults without one.
class SceneEnvironment final : public Component {
 public:
  glm::vec4 SkyTop{0.25f, 0.45f, 0.80f, 1.0f};
  glm::vec4 SkyHorizon{0.75f, 0.82f, 0.90f, 1.0f};
  // Ambient light from above and from below, scaled by AmbientIntensity.
  glm::vec4 AmbientSky{0.60f, 0.70f, 0.85f, 1.0f};
  glm::vec4 AmbientGround{0.35f, 0.30f, 0.25f, 1.0f};
  float AmbientIntensity = 0.45f;
  // The way the sunlight travels, in world space (normalised when used).
  glm::vec3 SunDirection{-0.4f, -1.0f, 0.6f};
  glm::vec4 SunColour{1.0f, 0.95f, 0.85f, 1.0f};
  float SunIntensity = 1.0f;
  // Linear fog between these distances from the camera, towards FogColour.
  glm::vec4 FogColour{0.75f, 0.82f, 0.90f, 1.0f};
  float FogStart = 30.0f;
  float FogEnd = 120.0f;
  // How far from the camera shadows reach.
  float ShadowDistance = 40.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
