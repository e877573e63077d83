// GL backend: where the shadow map looks. (see shadow_fit.h)

#include "engine/backends/gl/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowView FitShadowView(const ShadowViewInput& input) {
  const float tanHalf = std::tan(glm::radians(input.verticalFieldOfView) * 0.5f);
  // A corner of the view at distance d lies d * spread from the view's axis.
  const float spread2 = tanHalf * tanHalf * (1.0f + input.aspect * input.aspect);
  const float nearest = std::min(input.nearClip, input.shadowDistance);
  const float farthest = input.shadowDistance;
  // The smallest sphere through the near and far corners has its centre on the axis; past the far end it cannot go.
  const float along = std::min(farthest, 0.5f * (farthest + nearest) * (1.0f + spread2));
  const float radiusFar = std::sqrt((farthest - along) * (farthest - along) + farthest * farthest * spread2);
  const float radiusNear = std::sqrt((along - nearest) * (along - nearest) + nearest * nearest * spread2);
  // Rounded up so that rounding in the sums above cannot change the map's scale from frame to frame.
  const float radius = std::ceil(std::max(radiusFar, radiusNear) * 16.0f) / 16.0f;
  const glm::vec3 centre = input.cameraPosition + input.cameraForward * along;

  const glm::vec3 direction = glm::normalize(input.sunDirection);
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The sun's view turns only: its texel grid is then fixed in the world and the centre snaps to it.
  const glm::mat4 view = glm::lookAtRH(glm::vec3(0.0f), direction, up);
  const float texel = 2.0f * radius / static_cast<float>(input.resolution);
  glm::vec3 middle(view * glm::vec4(centre, 1.0f));
  middle.x = std::floor(middle.x / texel) * texel;
  middle.y = std::floor(middle.y / texel) * texel;
  // The sun's view looks down -z: towards the sun is +z.
  const glm::mat4 projection = glm::orthoRH_NO(middle.x - radius, middle.x + radius, middle.y - radius,
                                               middle.y + radius, -(middle.z + radius + kShadowCasterReach),
                                               -(middle.z - radius));
  return {projection * view, texel};
}

}  // namespace engine
