#pragma once

#include "engine/tween/ease.h"
#include "engine/tween/slot_pool.h"

namespace engine {

class Tweener;
namespace tween_internal {
struct TweenSlot;
struct SequenceSlot;
}  // namespace tween_internal

// Refers to one tween of a Tweener. Safe to keep after the tween has ended: once its slot has been reused the
// handle reads as inactive and its operations do nothing. A default handle refers to nothing. The Tweener must
// outlive its handles.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Returns this handle, for chaining after creation.
  TweenHandle SetEase(Ease ease) const;
  // Ends the tween now: without completing it leaves the value where it is, with completing it writes the end
  // value. A tween inside a sequence leaves that sequence.
  void Kill(bool complete = false) const;

  // Exists and has neither completed nor been killed.
  bool IsActive() const;
  // How the tween ended; both read false once the library has reused its slot, so waiters poll !IsActive().
  bool IsComplete() const;
  bool IsKilled() const;

  const void* Target() const;  // null once the slot has been reused
  float Duration() const;
  float Elapsed() const;

 private:
  friend class Tweener;
  friend class SequenceHandle;
  TweenHandle(Tweener* owner, tween_internal::SlotRef ref) : owner_(owner), ref_(ref) {}
  const tween_internal::TweenSlot* Slot() const;  // null once reused

  Tweener* owner_ = nullptr;
  tween_internal::SlotRef ref_;
};

// Refers to one sequence of a Tweener, with the same safety as TweenHandle. A sequence plays by itself from the
// next Advance and ends when no live tween is left in it: complete if the last one completed (at Duration(),
// unless tweens were killed), killed if it was killed.
class SequenceHandle {
 public:
  SequenceHandle() = default;

  // Adds a tween that starts `at` seconds into the sequence. Only a sequence and a tween that have not been
  // updated yet, with the tween in no other sequence and `at` finite and >= 0; otherwise nothing changes and the
  // result is false.
  bool Insert(float at, TweenHandle tween) const;
  // Inserts at the current Duration().
  bool Append(TweenHandle tween) const;
  // Kills every tween inside (completing them first, in the order they would have ended, if `complete`).
  void Kill(bool complete = false) const;

  bool IsActive() const;
  bool IsComplete() const;
  bool IsKilled() const;

  // End of the latest-ending tween inserted; killing a tween does not shorten it.
  float Duration() const;
  float Elapsed() const;

 private:
  friend class Tweener;
  SequenceHandle(Tweener* owner, tween_internal::SlotRef ref) : owner_(owner), ref_(ref) {}
  const tween_internal::SequenceSlot* Slot() const;  // null once reused

  Tweener* owner_ = nullptr;
  tween_internal::SlotRef ref_;
};

}  // namespace engine
