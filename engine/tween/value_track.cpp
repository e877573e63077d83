/*
 * Gives the tweener three operations on a track of whichever type: capture the start, write
 * progress, write the end. Each visits the variant and overload resolution picks the generic
 * version or the one for shakes.
 */
#include "engine/tween/value_track.h"

#include "engine/tween/shake_path.h"

namespace engine::tween_internal {
namespace {

// Progress is not clamped: from 0 to 10, a progress of 1.1 gives 11, which lets overshooting
// curves work.
float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
glm::vec3 Interpolate(glm::vec3 from, glm::vec3 to, float t) { return from + (to - from) * t; }
// glm's slerp takes the shorter way round. It expects unit rotations, and the result is normalised again because
// back and elastic curves extrapolate.
glm::quat Interpolate(glm::quat from, glm::quat to, float t) {
  return glm::normalize(glm::slerp(glm::normalize(from), glm::normalize(to), t));
}

template <class T>
void Capture(Track<T>& track) {
  track.start = track.get();
}
void Capture(ShakeTrack& track) { track.start = track.get(); }

template <class T>
void Write(Track<T>& track, float progress) {
  track.set(Interpolate(track.start, track.end, progress));
}
void Write(ShakeTrack& track, float progress) { track.set(track.start + SampleShakePath(track.path, progress)); }

// Writes the stored end itself, because interpolating at progress 1 could differ from it by
// rounding.
template <class T>
void End(Track<T>& track) {
  track.set(track.end);
}
void End(ShakeTrack& track) { track.set(track.start); }

}  // namespace

void CaptureStart(AnyTrack& track) {
  std::visit([](auto& typed) { Capture(typed); }, track);
}

void WriteProgress(AnyTrack& track, float progress) {
  std::visit([progress](auto& typed) { Write(typed, progress); }, track);
}

void WriteEnd(AnyTrack& track) {
  std::visit([](auto& typed) { End(typed); }, track);
}

}  // namespace engine::tween_internal
