#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/world_shape.h"

namespace engine {

struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Exact test; shapes that only touch the box count as overlapping.
bool Overlaps(const OrientedBox& box, const WorldShape& shape);

}  // namespace engine
