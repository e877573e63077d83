/*
 * Closest-point arithmetic on line segments, written so that a segment of no length acts as a
 * point instead of causing a division by zero. Positions along a segment are fractions from 0 at
 * its start to 1 at its end.
 */
#include "engine/physics/segment_geometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 ClosestPointOnSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point) {
  const glm::vec3 span = end - start;
  const float lengthSquared = glm::dot(span, span);
  if (lengthSquared == 0.0f) return start;
  const float t = std::clamp(glm::dot(point - start, span) / lengthSquared, 0.0f, 1.0f);
  return start + t * span;
}

float SegmentSegmentDistanceSquared(glm::vec3 startA, glm::vec3 endA, glm::vec3 startB, glm::vec3 endB) {
  const glm::vec3 spanA = endA - startA;
  const glm::vec3 spanB = endB - startB;
  const glm::vec3 between = startA - startB;
  const float lengthA = glm::dot(spanA, spanA);
  const float lengthB = glm::dot(spanB, spanB);
  const float alongB = glm::dot(spanB, between);

  float s = 0.0f;
  float t = 0.0f;
  if (lengthA == 0.0f && lengthB == 0.0f) {
    // two points
  } else if (lengthA == 0.0f) {
    t = std::clamp(alongB / lengthB, 0.0f, 1.0f);
  } else {
    const float alongA = glm::dot(spanA, between);
    if (lengthB == 0.0f) {
      s = std::clamp(-alongA / lengthA, 0.0f, 1.0f);
    } else {
      const float cross = glm::dot(spanA, spanB);
      const float denominator = lengthA * lengthB - cross * cross;
      // Parallel segments: any s works, take the start of A.
      s = denominator > 0.0f ? std::clamp((cross * alongB - alongA * lengthB) / denominator, 0.0f, 1.0f) : 0.0f;
      // This is the best t for the chosen s. If it falls outside B it is clamped, and s must then
      // be solved again for that end of B. With A from (0,0,0) to (1,0,0) and B from (3,1,0) to
      // (3,5,0), s is 1 and t is -0.25, so t becomes 0, s stays 1 and the result is 5.
      t = (cross * s + alongB) / lengthB;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-alongA / lengthA, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((cross - alongA) / lengthA, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 gap = (startA + s * spanA) - (startB + t * spanB);
  return glm::dot(gap, gap);
}

}  // namespace engine
