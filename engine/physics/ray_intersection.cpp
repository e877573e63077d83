#include "engine/physics/ray_intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/segment_geometry.h"

namespace engine {
namespace {

// Slab test in the box's own frame, where it is axis aligned.
std::optional<SurfaceHit> IntersectBox(const WorldShape& box, const Ray& ray) {
  const glm::quat toLocal = glm::conjugate(box.rotation);
  const glm::vec3 origin = toLocal * (ray.origin - box.center);
  const glm::vec3 direction = toLocal * ray.direction;

  float entry = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float half = box.halfExtents[axis];
    if (direction[axis] == 0.0f) {
      if (std::abs(origin[axis]) > half) return std::nullopt;
      continue;
    }
    float near = (-half - origin[axis]) / direction[axis];
    float far = (half - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    if (near > entry) {
      entry = near;
      entryAxis = axis;
    }
    exit = std::min(exit, far);
  }
  // entry < 0 means the origin is inside (or the box lies behind the ray).
  if (entryAxis < 0 || entry > exit || entry < 0.0f) return std::nullopt;

  glm::vec3 localNormal{0.0f};
  localNormal[entryAxis] = direction[entryAxis] > 0.0f ? -1.0f : 1.0f;
  return SurfaceHit{entry, box.rotation * localNormal};
}

// First entry into a sphere for a ray starting outside it. The closest approach is computed
// first so that far rays do not lose the small chord length to cancellation.
std::optional<float> EnterSphere(glm::vec3 center, float radius, const Ray& ray) {
  const glm::vec3 toOrigin = ray.origin - center;
  const float along = glm::dot(toOrigin, ray.direction);
  if (along > 0.0f) return std::nullopt;  // heading away
  const glm::vec3 closest = toOrigin - along * ray.direction;
  const float chordSquared = radius * radius - glm::dot(closest, closest);
  if (chordSquared < 0.0f) return std::nullopt;
  return std::max(0.0f, -along - std::sqrt(chordSquared));
}

// First entry into the side of the capsule's cylinder, only where it lies between the caps.
std::optional<float> EnterCylinderSide(const WorldShape& capsule, const Ray& ray) {
  const glm::vec3 axisVector = capsule.segmentEnd - capsule.segmentStart;
  const float length = glm::length(axisVector);
  if (length == 0.0f) return std::nullopt;
  const glm::vec3 axis = axisVector / length;

  const glm::vec3 toOrigin = ray.origin - capsule.segmentStart;
  const glm::vec3 originAcross = toOrigin - glm::dot(toOrigin, axis) * axis;
  const glm::vec3 directionAcross = ray.direction - glm::dot(ray.direction, axis) * axis;
  const float speedSquared = glm::dot(directionAcross, directionAcross);
  if (speedSquared <= 1e-12f) return std::nullopt;  // parallel to the axis: only the caps can be hit

  const float closestTime = -glm::dot(originAcross, directionAcross) / speedSquared;
  if (closestTime < 0.0f) return std::nullopt;
  const glm::vec3 closest = originAcross + closestTime * directionAcross;
  const float chordSquared = capsule.radius * capsule.radius - glm::dot(closest, closest);
  if (chordSquared < 0.0f) return std::nullopt;
  const float time = std::max(0.0f, closestTime - std::sqrt(chordSquared / speedSquared));

  const float height = glm::dot(toOrigin, axis) + time * glm::dot(ray.direction, axis);
  if (height < 0.0f || height > length) return std::nullopt;
  return time;
}

// A capsule is convex and the union of its cylinder side and its two end spheres, so for an origin
// outside it the first entry is the nearest entry into any of the three.
std::optional<SurfaceHit> IntersectCapsule(const WorldShape& capsule, const Ray& ray) {
  const float radiusSquared = capsule.radius * capsule.radius;
  const glm::vec3 nearestCore = ClosestPointOnSegment(capsule.segmentStart, capsule.segmentEnd, ray.origin);
  const glm::vec3 fromCore = ray.origin - nearestCore;
  if (glm::dot(fromCore, fromCore) < radiusSquared) return std::nullopt;

  std::optional<float> best;
  for (const std::optional<float> candidate :
       {EnterSphere(capsule.segmentStart, capsule.radius, ray), EnterSphere(capsule.segmentEnd, capsule.radius, ray),
        EnterCylinderSide(capsule, ray)}) {
    if (candidate && (!best || *candidate < *best)) best = candidate;
  }
  if (!best) return std::nullopt;

  const glm::vec3 point = ray.origin + ray.direction * *best;
  const glm::vec3 outward = point - ClosestPointOnSegment(capsule.segmentStart, capsule.segmentEnd, point);
  const float outwardLength = glm::length(outward);
  // Only a zero radius leaves no outward direction: face the ray.
  const glm::vec3 normal = outwardLength > 0.0f ? outward / outwardLength : -ray.direction;
  return SurfaceHit{*best, normal};
}

}  // namespace

std::optional<SurfaceHit> IntersectRay(const WorldShape& shape, const Ray& ray) {
  return shape.isBox ? IntersectBox(shape, ray) : IntersectCapsule(shape, ray);
}

}  // namespace engine
