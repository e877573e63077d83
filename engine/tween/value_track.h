#pragma once

#include <functional>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::tween_internal {

// A value a tween drives, reached through the caller's getter and setter.
template <class T>
struct Track {
  std::function<T()> get;
  std::function<void(T)> set;
  T start{};
  T end{};
};

// A shake swings around its start value and comes back to it.
struct ShakeTrack {
  std::function<glm::vec3()> get;
  std::function<void(glm::vec3)> set;
  glm::vec3 start{};
  std::vector<glm::vec3> path;
};

using AnyTrack = std::variant<Track<float>, Track<glm::vec3>, Track<glm::quat>, ShakeTrack>;

void CaptureStart(AnyTrack& track);
// Writes the value at eased progress (back and elastic curves may leave 0..1).
void WriteProgress(AnyTrack& track, float progress);
void WriteEnd(AnyTrack& track);

}  // namespace engine::tween_internal
