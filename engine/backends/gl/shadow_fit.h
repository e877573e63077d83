// GL backend: where the shadow map looks.
// Implements: the sun's orthographic view fitted round the camera's view out to the shadow distance, on a texel
// grid fixed in the world so that shadow edges hold still while the camera turns or moves. Limits: one map, no
// cascades. Depends on GLM.

#pragma once

#include <glm/glm.hpp>

namespace engine {

struct ShadowViewInput {
  glm::vec3 cameraPosition;
  glm::vec3 cameraForward;  // unit length
  float verticalFieldOfView;  // degrees
  float aspect;
  float nearClip;
  float shadowDistance;  // from the camera, where shadows end
  glm::vec3 sunDirection;  // the way the light travels
  int resolution;  // texels along each side of the map
};

struct ShadowView {
  glm::mat4 viewProjection;  // world to the map's clip space
  float texelSize;           // world metres one texel covers
};

// The map covers a sphere round the part of the camera's view nearer than the shadow distance, so its size does
// not change as the camera turns; its centre moves in whole texels of the sun's view. Casters up to
// kShadowCasterReach metres towards the sun from that sphere still cast into it.
ShadowView FitShadowView(const ShadowViewInput& input);

inline constexpr float kShadowCasterReach = 60.0f;

}  // namespace engine
