#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider_shape.h"

namespace engine {

struct ColliderPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 lossyScale{1.0f};
};

// A collider placed in the world with its scale applied. A sphere is kept as a capsule whose
// core segment has no length, so the queries treat both as "points within radius of a segment".
struct WorldShape {
  bool isBox = true;
  // Box.
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.0f};
  // Sphere and capsule.
  glm::vec3 segmentStart{0.0f};
  glm::vec3 segmentEnd{0.0f};
  float radius = 0.0f;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

WorldShape PlaceShape(const ColliderShapeDesc& desc, const ColliderPose& pose);
Bounds WorldBounds(const WorldShape& shape);
Bounds OrientedBoxBounds(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents);

}  // namespace engine
