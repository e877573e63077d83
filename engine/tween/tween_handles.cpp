/*
 * Lets callers query and control tweens and sequences through small handles that hold an owner and
 * a slot reference. Queries resolve the reference through Slot, which gives null for an empty
 * handle or a reused slot, and then answer false, zero or null. Changes go through the owning
 * Tweener.
 */
#include "engine/tween/tween_handles.h"

#include <algorithm>

#include "engine/tween/tweener.h"

namespace engine {

using tween_internal::IsLive;
using tween_internal::PlayState;

// Also finds a finished tween: the pool changes a slot's generation when it is acquired again, not
// when it is released.
const tween_internal::TweenSlot* TweenHandle::Slot() const {
  return owner_ ? owner_->tweens_.Find(ref_) : nullptr;
}

// Returns the handle even if nothing was changed, so calls can be chained.
TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (owner_) {
    if (tween_internal::TweenSlot* tween = owner_->LiveTween(ref_)) tween->ease = ease;
  }
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (owner_) owner_->KillTween(ref_, complete);
}

// False for an empty or outdated handle too, so an inactive tween is not necessarily a complete or
// killed one.
bool TweenHandle::IsActive() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween && IsLive(tween->state);
}

bool TweenHandle::IsComplete() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween && tween->state == PlayState::Complete;
}

bool TweenHandle::IsKilled() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween && tween->state == PlayState::Killed;
}

const void* TweenHandle::Target() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween ? tween->target : nullptr;
}

float TweenHandle::Duration() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween ? static_cast<float>(tween->duration) : 0.0f;
}

float TweenHandle::Elapsed() const {
  const tween_internal::TweenSlot* tween = Slot();
  return tween ? static_cast<float>(tween->elapsed) : 0.0f;
}

const tween_internal::SequenceSlot* SequenceHandle::Slot() const {
  return owner_ ? owner_->sequences_.Find(ref_) : nullptr;
}

bool SequenceHandle::Insert(float at, TweenHandle tween) const {
  // A reference has meaning only in the pool that issued it; the same index and generation in
  // another Tweener could name an unrelated tween. Handles with different owners are therefore
  // refused with false.
  return owner_ && tween.owner_ == owner_ && owner_->Insert(ref_, at, tween.ref_);
}

bool SequenceHandle::Append(TweenHandle tween) const {
  return owner_ && tween.owner_ == owner_ && owner_->Append(ref_, tween.ref_);
}

void SequenceHandle::Kill(bool complete) const {
  if (owner_) owner_->KillSequence(ref_, complete);
}

bool SequenceHandle::IsActive() const {
  const tween_internal::SequenceSlot* sequence = Slot();
  return sequence && IsLive(sequence->state);
}

bool SequenceHandle::IsComplete() const {
  const tween_internal::SequenceSlot* sequence = Slot();
  return sequence && sequence->state == PlayState::Complete;
}

bool SequenceHandle::IsKilled() const {
  const tween_internal::SequenceSlot* sequence = Slot();
  return sequence && sequence->state == PlayState::Killed;
}

float SequenceHandle::Duration() const {
  const tween_internal::SequenceSlot* sequence = Slot();
  return sequence ? static_cast<float>(sequence->duration) : 0.0f;
}

float SequenceHandle::Elapsed() const {
  const tween_internal::SequenceSlot* sequence = Slot();
  // Capped, unlike TweenHandle::Elapsed: 1.2 elapsed of a duration of 1.0 reads as 1.0.
  return sequence ? static_cast<float>(std::min(sequence->elapsed, sequence->duration)) : 0.0f;
}

}  // namespace engine
