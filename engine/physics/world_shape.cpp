/*
 * Turns a collider's local description and pose into world-space geometry, and computes
 * axis-aligned bounds around the result. PlaceShape applies scale, then rotation, then position,
 * so WorldBounds needs only the placed shape. Sizes are made positive, so mirrored scales still
 * give valid extents and radii.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

float LargestAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

WorldShape PlaceShape(const ColliderShapeDesc& desc, const ColliderPose& pose) {
  WorldShape placed;
  const glm::quat rotation = glm::normalize(pose.rotation);
  const glm::vec3 scale = pose.lossyScale;
  const glm::vec3 center = pose.position + rotation * (desc.center * scale);

  switch (desc.shape) {
    case ColliderShape::Box:
      placed.isBox = true;
      placed.center = center;
      placed.rotation = rotation;
      placed.halfExtents = glm::abs(desc.size * scale) * 0.5f;
      break;
    case ColliderShape::Sphere:
      placed.isBox = false;
      placed.segmentStart = placed.segmentEnd = center;
      placed.radius = std::abs(desc.radius) * LargestAbs(scale.x, LargestAbs(scale.y, scale.z));
      break;
    case ColliderShape::Capsule: {
      const int axis = desc.direction;
      placed.isBox = false;
      // The radius follows the two axes across the capsule: for direction 1 these are 2 and 0.
      placed.radius = std::abs(desc.radius) * LargestAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment of 0.5.
      const float height = std::abs(desc.height * scale[axis]);
      // A capsule shorter than its diameter is a sphere.
      const float halfSegment = std::max(0.0f, height * 0.5f - placed.radius);
      glm::vec3 localAxis{0.0f};
      localAxis[axis] = halfSegment;
      const glm::vec3 offset = rotation * localAxis;
      placed.segmentStart = center - offset;
      placed.segmentEnd = center + offset;
      break;
    }
  }
  return placed;
}

Bounds OrientedBoxBounds(glm::vec3 center, glm::quat rotation, glm::vec3 halfExtents) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  glm::vec3 reach{0.0f};
  for (int column = 0; column < 3; ++column) {
    // Each box axis adds its absolute share to every world axis. A box with half extents of 1
    // turned 45 degrees about z reaches about 1.41 along x and y, and 1 along z.
    reach += glm::abs(axes[column]) * halfExtents[column];
  }
  return {center - reach, center + reach};
}

Bounds WorldBounds(const WorldShape& shape) {
  if (shape.isBox) return OrientedBoxBounds(shape.center, shape.rotation, shape.halfExtents);
  const glm::vec3 radius{shape.radius};
  return {glm::min(shape.segmentStart, shape.segmentEnd) - radius,
          glm::max(shape.segmentStart, shape.segmentEnd) + radius};
}

}  // namespace engine
