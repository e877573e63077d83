#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/world_shape.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct SurfaceHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};

// Where the ray first enters the shape, at any distance >= 0. A ray that starts inside the shape
// does not hit it, as in conventional engines; a ray starting on the surface and heading in hits
// at distance 0. Touching the surface counts as a hit.
std::optional<SurfaceHit> IntersectRay(const WorldShape& shape, const Ray& ray);

}  // namespace engine
