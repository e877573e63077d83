/*
 * Connects the clips of a controller to scene objects and moves poses between them. Bind gives
 * each distinct path one binding and records, for each state's clip children, which binding they
 * drive. Each frame Sample fills a buffer from rest poses and clip values, Blend may fold the
 * second buffer into the first, and Write sends the first to the transforms. Bindings and both
 * buffers share one index, so they must stay the same size.
 */
#include "engine/animation/animator_bindings.h"

#include <cmath>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The object at `path` below `root`, one name per level, the first child of that name at each; "" is `root`.
SceneObject* FindBelow(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    // Without a slash the count is npos and the rest of the path is taken. 'Hands/Weapon' gives
    // 'Hands', then 'Weapon'. The walk does not go back: if the first 'Hands' has no 'Weapon', a
    // second 'Hands' is not tried.
    const std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (Transform* child : at->Children()) {
      if (child->Owner().Name() == name) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at ? &at->Owner() : nullptr;
}

// Clip time within the clip's keys: wrapped when looping, held at the end otherwise.
float ClipTime(const AnimationClip& clip, bool loop, float time) {
  const float length = clip.Length();
  // Clips without keys, or with keys only at 0, have no length; this keeps fmod from dividing by
  // zero.
  if (!(length > 0.0f)) return 0.0f;
  // For a 2 second clip, time 5 becomes 1 when looping and 2 when held. A looping clip at exactly
  // 2 is back at 0.
  return loop ? std::fmod(time, length) : std::min(time, length);
}

}  // namespace

std::vector<std::string> AnimatorBindings::Bind(const AnimatorController& controller, Transform& root) {
  Clear();
  std::vector<std::string> paths;
  std::vector<std::string> missing;
  for (const AnimatorState& state : controller.States) {
    // Added even for a state without a clip, so that states_ keeps the controller's state indices.
    // If state 0 animates A and B and state 1 animates B and C, childBindings_ is 0, 1, 1, 2 and
    // state 1 starts at 2.
    states_.push_back({state.Clip.get(), state.Loop, static_cast<std::uint32_t>(childBindings_.size())});
    if (!state.Clip) continue;
    for (const AnimatedChild& child : state.Clip->Children) {
      std::size_t index = 0;
      while (index < paths.size() && paths[index] != child.Path) ++index;
      if (index == paths.size()) {
        paths.push_back(child.Path);
        Binding& binding = bindings_.emplace_back();
        if (SceneObject* object = FindBelow(root, child.Path)) {
          binding.object = Ref<SceneObject>(object);
          const Transform& transform = object->GetTransform();
          binding.rest = {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
        } else {
          // The binding stays in place with an empty reference, so later indices still match;
          // Write passes over it.
          missing.push_back(child.Path);
        }
      }
      Binding& binding = bindings_[index];
      // Flags add up over all clips that share the path. One clip animating a channel is enough
      // for it to be written in every state, which is how it returns to rest in the others.
      binding.position = binding.position || !child.Position.empty();
      binding.rotation = binding.rotation || !child.Rotation.empty();
      binding.scale = binding.scale || !child.Scale.empty();
      childBindings_.push_back(static_cast<std::uint32_t>(index));
    }
  }
  // Sample, Blend and Write index the buffers without growing them.
  for (std::vector<Pose>& buffer : buffers_) buffer.resize(bindings_.size());
  return missing;
}

void AnimatorBindings::Clear() {
  bindings_.clear();
  states_.clear();
  childBindings_.clear();
  for (std::vector<Pose>& buffer : buffers_) buffer.clear();
}

void AnimatorBindings::Sample(int state, float time, Buffer into) {
  std::vector<Pose>& pose = buffers_[into];
  // Fills in rest values first, so channels and objects this state's clip leaves out do not keep
  // the previous frame's pose.
  for (std::size_t b = 0; b < bindings_.size(); ++b) pose[b] = bindings_[b].rest;
  const StateClip& playing = states_[static_cast<std::size_t>(state)];
  if (!playing.clip) return;
  const float clipTime = ClipTime(*playing.clip, playing.loop, time);
  const std::vector<AnimatedChild>& children = playing.clip->Children;
  for (std::size_t c = 0; c < children.size(); ++c) {
    const AnimatedChild& child = children[c];
    Pose& out = pose[childBindings_[playing.firstChild + c]];
    // An empty track must be skipped, as AnimationClip::Sample reads its first or last key.
    if (!child.Position.empty()) out.position = AnimationClip::Sample(child.Position, clipTime);
    if (!child.Rotation.empty()) out.rotation = AnimationClip::Sample(child.Rotation, clipTime);
    if (!child.Scale.empty()) out.scale = AnimationClip::Sample(child.Scale, clipTime);
  }
}

// The result replaces kFrom, so both buffers must be sampled anew before the next blend. A scale
// of 1 blended toward 2 by 0.25 becomes 1.25.
void AnimatorBindings::Blend(float weight) {
  std::vector<Pose>& from = buffers_[kFrom];
  const std::vector<Pose>& to = buffers_[kTo];
  for (std::size_t b = 0; b < from.size(); ++b) {
    from[b].position = glm::mix(from[b].position, to[b].position, weight);
    from[b].rotation = glm::slerp(from[b].rotation, to[b].rotation, weight);
    from[b].scale = glm::mix(from[b].scale, to[b].scale, weight);
  }
}

void AnimatorBindings::Write() const {
  const std::vector<Pose>& pose = buffers_[kFrom];
  for (std::size_t b = 0; b < bindings_.size(); ++b) {
    const Binding& binding = bindings_[b];
    SceneObject* object = binding.object.Get();
    // Empty when the path was not found at binding or the object has since gone.
    if (!object) continue;
    Transform& transform = object->GetTransform();
    // Unchanged values are left alone, so that a still pose does not mark the transform as moved every frame.
    // A rotation is stored normalised, so it is compared as it would be stored.
    const Pose& value = pose[b];
    if (binding.position && transform.LocalPosition() != value.position) transform.SetLocalPosition(value.position);
    if (binding.rotation && transform.LocalRotation() != glm::normalize(value.rotation)) {
      transform.SetLocalRotation(value.rotation);
    }
    if (binding.scale && transform.LocalScale() != value.scale) transform.SetLocalScale(value.scale);
  }
}

}  // namespace engine
