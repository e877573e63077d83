#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/scene/object.h"

namespace engine {

class SceneObject;
class Transform;

// The objects below an animator that the clips of its controller move, found once by path, with the pose each
// had when it was found (its rest pose) and two pose buffers that every frame is sampled into: one per state of
// a cross-fade. Only the channels some clip of the controller animates are ever written; a state whose clip
// leaves out a channel that another clip animates holds that channel at rest.
class AnimatorBindings {
 public:
  // Finds the animated objects below `root`; the paths of those that are missing, which are then left alone.
  std::vector<std::string> Bind(const AnimatorController& controller, Transform& root);
  void Clear();

  enum Buffer : std::uint8_t { kFrom = 0, kTo = 1 };

  // The pose of state `state` after `time` seconds of its clip's time (looping or holding at its end).
  void Sample(int state, float time, Buffer into);
  // kFrom becomes kFrom blended toward kTo by `weight` (0..1).
  void Blend(float weight);
  // Writes kFrom to the objects that still exist; values that did not change are not written again.
  void Write() const;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  struct Binding {
    Ref<SceneObject> object;
    bool position = false;
    bool rotation = false;
    bool scale = false;
    Pose rest;
  };
  // Where the bindings of one state's clip children start in childBindings_.
  struct StateClip {
    const AnimationClip* clip = nullptr;
    bool loop = false;
    std::uint32_t firstChild = 0;
  };

  std::vector<Binding> bindings_;
  std::vector<StateClip> states_;
  std::vector<std::uint32_t> childBindings_;  // per state, per child of its clip: index into bindings_
  std::vector<Pose> buffers_[2];
};

}  // namespace engine
