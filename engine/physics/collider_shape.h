#pragma once

#include <glm/vec3.hpp>

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape in its object's local space; the object's lossy scale applies on top.
struct ColliderShapeDesc {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};   // box: full size
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: full height, caps included
  int direction = 1;      // capsule axis: 0 = x, 1 = y, 2 = z
};

}  // namespace engine
