#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/link_problem.h"

namespace engine {

// A key of a position or scale track: the value at `Time` seconds into the clip.
struct Vector3Key {
  float Time = 0.0f;
  glm::vec3 Value{0.0f};
};

// A key of a rotation track. Content writes the value in Euler degrees; between keys the rotation turns the
// shorter way (slerp), so keys more than half a turn apart need a key between them.
struct RotationKey {
  float Time = 0.0f;
  glm::quat Value{1.0f, 0.0f, 0.0f, 0.0f};
};

// The tracks of one object below the animator's, by its path relative to the animator's object ("Hands/Weapon";
// "" is that object itself). A channel without keys is left to the rest of the animator (see Animator).
struct AnimatedChild {
  std::string Path;
  std::vector<Vector3Key> Position;
  std::vector<RotationKey> Rotation;
  std::vector<Vector3Key> Scale;
};

// Local position, rotation and scale of child objects over time, linearly interpolated between keys and held at
// the first and last key beyond them.
class AnimationClip {
 public:
  std::vector<AnimatedChild> Children;

  // Checks the key times (not negative, increasing along each track) and the paths (each once), and takes the
  // clip's length from its last key. Content does this when it reads a clip; code that builds one calls it
  // before use.
  std::vector<LinkProblem> Link();

  // The time of the last key of any track; 0 for a clip without keys.
  float Length() const { return length_; }

  // Samples at `time` seconds, clamped to the track's keys. Tracks must not be empty.
  static glm::vec3 Sample(const std::vector<Vector3Key>& track, float time);
  static glm::quat Sample(const std::vector<RotationKey>& track, float time);

 private:
  float length_ = 0.0f;
};

}  // namespace engine
