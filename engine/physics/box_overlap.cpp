#include "engine/physics/box_overlap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/segment_geometry.h"

namespace engine {
namespace {

// Separating-axis test of box B against the axis-aligned box A = [-a, a]; B's centre and axes are
// given in A's frame. The small addition to |R| keeps near-parallel edge pairs from producing a
// degenerate cross axis that would report a false separation.
bool BoxesOverlap(glm::vec3 a, glm::vec3 centerB, const glm::mat3& axesB, glm::vec3 b) {
  // r[i][j] = A axis i . B axis j
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = axesB[j][i];
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  }
  const glm::vec3 t = centerB;

  for (int i = 0; i < 3; ++i) {
    const float reachB = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::abs(t[i]) > a[i] + reachB) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reachA = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > reachA + b[j]) return false;
  }
  // Axes A_i x B_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float reachA = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const float reachB = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > reachA + reachB) return false;
    }
  }
  return true;
}

float PointBoxDistanceSquared(glm::vec3 half, glm::vec3 point) {
  const glm::vec3 outside = glm::max(glm::abs(point) - half, glm::vec3{0.0f});
  return glm::dot(outside, outside);
}

// Clips the segment against the slabs of [-half, half].
bool SegmentCrossesBox(glm::vec3 half, glm::vec3 start, glm::vec3 end) {
  const glm::vec3 span = end - start;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (span[axis] == 0.0f) {
      if (std::abs(start[axis]) > half[axis]) return false;
      continue;
    }
    float near = (-half[axis] - start[axis]) / span[axis];
    float far = (half[axis] - start[axis]) / span[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

// For a segment that misses a convex box the closest pair involves an end of the segment or an
// edge of the box (a closest pair on a face interior slides, at equal distance, to one of them),
// so the ends and the twelve edges give the exact distance.
float SegmentBoxDistanceSquared(glm::vec3 half, glm::vec3 start, glm::vec3 end) {
  if (SegmentCrossesBox(half, start, end)) return 0.0f;
  float best = std::min(PointBoxDistanceSquared(half, start), PointBoxDistanceSquared(half, end));
  if (start == end) return best;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (const float signU : {-1.0f, 1.0f}) {
      for (const float signV : {-1.0f, 1.0f}) {
        glm::vec3 edgeStart{0.0f};
        edgeStart[u] = signU * half[u];
        edgeStart[v] = signV * half[v];
        glm::vec3 edgeEnd = edgeStart;
        edgeStart[axis] = -half[axis];
        edgeEnd[axis] = half[axis];
        best = std::min(best, SegmentSegmentDistanceSquared(start, end, edgeStart, edgeEnd));
      }
    }
  }
  return best;
}

}  // namespace

bool Overlaps(const OrientedBox& box, const WorldShape& shape) {
  const glm::quat toLocal = glm::conjugate(box.rotation);
  if (shape.isBox) {
    const glm::vec3 center = toLocal * (shape.center - box.center);
    return BoxesOverlap(box.halfExtents, center, glm::mat3_cast(toLocal * shape.rotation), shape.halfExtents);
  }
  const glm::vec3 start = toLocal * (shape.segmentStart - box.center);
  const glm::vec3 end = toLocal * (shape.segmentEnd - box.center);
  return SegmentBoxDistanceSquared(box.halfExtents, start, end) <= shape.radius * shape.radius;
}

}  // namespace engine
