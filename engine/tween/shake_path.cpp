/*
 * Precomputes the swings of a shake, then reads offsets between them. BuildShakePath draws all the
 * randomness up front, so SampleShakePath gives the same offset for the same path and progress.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

glm::vec3 RandomDirection(const RandomRange& random) {
  // Uniform on the sphere: uniform height, uniform azimuth.
  const float height = std::clamp(random(-1.0f, 1.0f), -1.0f, 1.0f);
  const float azimuth = glm::radians(random(0.0f, 360.0f));
  // The clamp on height keeps the root's argument from going negative.
  const float ring = std::sqrt(1.0f - height * height);
  return {ring * std::cos(azimuth), ring * std::sin(azimuth), height};
}

glm::vec3 NextSwing(glm::vec3 previous, float spreadDegrees, const RandomRange& random) {
  const float roll = glm::radians(random(0.0f, 360.0f));
  const float turn = glm::radians(random(-spreadDegrees, spreadDegrees));
  // Takes another helper when `previous` is nearly parallel to y, where the cross product would
  // shrink towards zero and could not be normalised.
  const glm::vec3 helper = std::abs(previous.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(previous, helper));
  // `previous` must be a unit vector, as it serves as a rotation axis. The result is perpendicular
  // to it, so `turn` is the full angle away from straight back.
  const glm::vec3 axis = glm::angleAxis(roll, previous) * side;
  return glm::normalize(glm::angleAxis(turn, axis) * -previous);
}

}  // namespace

void BuildShakePath(glm::vec3 strength, int vibrato, float randomness, const RandomRange& random,
                    std::vector<glm::vec3>& path) {
  path.clear();
  const int swings = std::clamp(vibrato, 0, kMaxShakeSwings);
  const float spread = randomness > 0.0f ? std::min(randomness, 180.0f) : 0.0f;
  glm::vec3 direction{};
  for (int i = 0; i < swings; ++i) {
    direction = i == 0 ? RandomDirection(random) : NextSwing(direction, spread, random);
    // Four swings fade by 1, 0.75, 0.5 and 0.25. `direction` itself stays unscaled for NextSwing.
    const float fade = static_cast<float>(swings - i) / static_cast<float>(swings);
    path.push_back(strength * direction * fade);
  }
}

glm::vec3 SampleShakePath(const std::vector<glm::vec3>& path, float progress) {
  if (path.empty()) return {};
  progress = progress > 0.0f ? std::min(progress, 1.0f) : 0.0f;
  const auto point = [&path](std::size_t i) { return i == 0 || i > path.size() ? glm::vec3(0) : path[i - 1]; };
  const float along = progress * static_cast<float>(path.size() + 1);
  // Three swings make four segments. At progress 1, `along` is 4 but the segment is capped at 3,
  // so the mix ends fully on point 4, the zero offset.
  const std::size_t segment = std::min(static_cast<std::size_t>(along), path.size());
  return glm::mix(point(segment), point(segment + 1), along - static_cast<float>(segment));
}

}  // namespace engine
