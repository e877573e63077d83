#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/slot_pool.h"
#include "engine/tween/tween_handles.h"
#include "engine/tween/tween_slots.h"

namespace engine {

// What a tween animates. `key` identifies it for KillByTarget (the address of the transform, image, ...).
// `alive` and `lifetime`, when given, are asked before every write: a tween whose target has gone ends killed,
// silently. A scene thing's lifetime token does that without a functor that would have to hold it (and so
// without an allocation).
struct TweenTarget {
  const void* key = nullptr;
  std::function<bool()> alive = {};
  std::shared_ptr<const Lifetime> lifetime = {};
};

// Runs the tweens and sequences of one engine instance, on the main thread. Getters, setters and liveness
// predicates must not call back into the Tweener.
//
// A tween plays by itself from the next Advance, captures its start value there, eases linearly unless told
// otherwise and writes its exact end value when it completes. A duration that is not positive completes at the
// next Advance. Tweens and sequences advance in the order they were created, so where two drive the same value
// the later one writes last.
class Tweener {
 public:
  Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // Each throws std::invalid_argument without a getter or a setter.
  TweenHandle FloatTo(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration);
  TweenHandle Vec3To(TweenTarget target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                     glm::vec3 end, float duration);
  // Slerps along the shorter way; a zero or non-finite `end` throws std::invalid_argument.
  TweenHandle QuatTo(TweenTarget target, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                     glm::quat end, float duration);
  // Swings around the start value (see BuildShakePath) and ends exactly on it. Draws all its random numbers
  // from `random` inside this call; throws std::invalid_argument without one.
  TweenHandle ShakeVec3(TweenTarget target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                        glm::vec3 strength, float duration, int vibrato, float randomness,
                        const RandomRange& random);

  // An empty sequence; it plays by itself from the next Advance and completes there if nothing was inserted.
  SequenceHandle NewSequence();

  // Ends every live tween whose target key is `target`, inside sequences too (see TweenHandle::Kill). A
  // sequence left with no live tween ends as its last tween did: complete or killed.
  void KillByTarget(const void* target, bool complete = false);

  // One frame of scaled time; negative or NaN deltas count as 0.
  void Advance(float scaledDelta);

  std::size_t ActiveCount() const { return activeCount_; }  // live tweens and sequences
  // Tween and sequence slots allocated so far; it stays flat while the number alive at once does.
  std::size_t PoolSize() const { return tweens_.Size() + sequences_.Size(); }

 private:
  friend class TweenHandle;
  friend class SequenceHandle;
  using SlotRef = tween_internal::SlotRef;
  using TweenSlot = tween_internal::TweenSlot;
  using SequenceSlot = tween_internal::SequenceSlot;
  using PlayState = tween_internal::PlayState;

  struct Scheduled {
    SlotRef ref;
    bool sequence = false;
  };

  template <class Track>
  TweenHandle Create(TweenTarget target, Track track, float duration);

  TweenSlot* LiveTween(SlotRef ref);
  SequenceSlot* LiveSequence(SlotRef ref);
  bool IsScheduled(const Scheduled& item);

  void StepTween(SlotRef ref, TweenSlot& tween, double elapsed);
  void StepSequence(SlotRef ref, SequenceSlot& sequence, double delta);
  bool EndIfTargetGone(SlotRef ref, TweenSlot& tween);
  void CompleteTween(SlotRef ref, TweenSlot& tween);
  void FinishCompleted(SlotRef ref, TweenSlot& tween);
  void EndTween(SlotRef ref, TweenSlot& tween, PlayState outcome);
  void EndSequence(SlotRef ref, SequenceSlot& sequence, PlayState outcome);
  void EndSequenceIfEmptied(SlotRef ref);
  template <class Matches>
  void EndTweensInside(SequenceSlot& sequence, Matches matches, bool complete);

  // Behind the handles.
  void KillTween(SlotRef ref, bool complete);
  void KillSequence(SlotRef ref, bool complete);
  bool Insert(SlotRef sequence, double at, SlotRef tween);
  bool Append(SlotRef sequence, SlotRef tween);

  tween_internal::SlotPool<TweenSlot> tweens_;
  tween_internal::SlotPool<SequenceSlot> sequences_;
  std::vector<Scheduled> scheduled_;  // top-level tweens and sequences, in creation order
  std::size_t activeCount_ = 0;
};

}  // namespace engine
