/*
 * Checks and measures keyframe tracks, and reads values out of them at a given time. Link walks
 * the tracks of each child, collects problems and leaves the latest key time in length_. Both
 * Sample overloads go through Find, a binary search that relies on the key order Link checks.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {
namespace {

// Appends to the problems and raises length to the track's last key if that is later, so one
// running maximum serves a whole clip. Equal neighbouring times are reported as well as falling
// ones.
template <class Key>
void CheckTrack(const std::vector<Key>& track, const std::string& trackField, float& length,
                std::vector<LinkProblem>& problems) {
  for (std::size_t k = 0; k < track.size(); ++k) {
    const std::string field = trackField + "[" + std::to_string(k) + "].Time";
    if (track[k].Time < 0.0f) {
      problems.push_back({field, "a key's time must not be negative"});
    } else if (k > 0 && !(track[k].Time > track[k - 1].Time)) {
      problems.push_back({field, "key times must increase along a track"});
    }
  }
  if (!track.empty()) length = std::max(length, track.back().Time);
}

// The keys on either side of `time` and how far it lies between them; both the same key outside the track.
template <class Key>
struct Segment {
  const Key* from;
  const Key* to;
  float fraction;
};

template <class Key>
Segment<Key> Find(const std::vector<Key>& track, float time) {
  // Finds the first key later than time, so a time exactly on a key starts the segment at that
  // key. With keys at 1 and 3 seconds, time 2.5 gives (2.5 - 1) / (3 - 1) = 0.75, while time 3
  // reaches the end and holds the last key.
  const auto after = std::upper_bound(track.begin(), track.end(), time,
                                      [](float t, const Key& key) { return t < key.Time; });
  if (after == track.begin()) return {&track.front(), &track.front(), 0.0f};
  if (after == track.end()) return {&track.back(), &track.back(), 0.0f};
  const Key& from = *(after - 1);
  const Key& to = *after;
  return {&from, &to, (time - from.Time) / (to.Time - from.Time)};
}

}  // namespace

std::vector<LinkProblem> AnimationClip::Link() {
  std::vector<LinkProblem> problems;
  // Starts from zero so that linking again after keys were removed can shorten the clip.
  length_ = 0.0f;
  for (std::size_t c = 0; c < Children.size(); ++c) {
    const AnimatedChild& child = Children[c];
    const std::string field = "Children[" + std::to_string(c) + "]";
    for (std::size_t earlier = 0; earlier < c; ++earlier) {
      if (Children[earlier].Path == child.Path) {
        problems.push_back({field + ".Path", "'" + child.Path + "' is animated twice in this clip"});
        break;
      }
    }
    CheckTrack(child.Position, field + ".Position", length_, problems);
    CheckTrack(child.Rotation, field + ".Rotation", length_, problems);
    CheckTrack(child.Scale, field + ".Scale", length_, problems);
  }
  return problems;
}

glm::vec3 AnimationClip::Sample(const std::vector<Vector3Key>& track, float time) {
  const Segment<Vector3Key> at = Find(track, time);
  return glm::mix(at.from->Value, at.to->Value, at.fraction);
}

glm::quat AnimationClip::Sample(const std::vector<RotationKey>& track, float time) {
  const Segment<RotationKey> at = Find(track, time);
  return glm::slerp(at.from->Value, at.to->Value, at.fraction);
}

}  // namespace engine
