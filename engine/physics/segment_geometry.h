#pragma once

#include <glm/vec3.hpp>

namespace engine {

glm::vec3 ClosestPointOnSegment(glm::vec3 start, glm::vec3 end, glm::vec3 point);

// Squared distance between the closest points of two segments (either may have no length).
float SegmentSegmentDistanceSquared(glm::vec3 startA, glm::vec3 endA, glm::vec3 startB, glm::vec3 endB);

}  // namespace engine
