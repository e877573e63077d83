#include "engine/animation/animators.h"

#include "engine/animation/animator.h"

namespace engine {

void Animators::Advance(float delta) {
  // Advancing poses objects and calls no other code, so the list does not change meanwhile.
  for (Animator* animator : playing_) animator->Advance(delta);
}

void Animators::Add(Animator& animator) {
  if (animator.list_ == this) return;
  animator.list_ = this;
  animator.slot_ = playing_.size();
  playing_.push_back(&animator);
}

void Animators::Remove(Animator& animator) {
  if (animator.list_ != this) return;
  Animator* last = playing_.back();
  playing_[animator.slot_] = last;
  last->slot_ = animator.slot_;
  playing_.pop_back();
  animator.list_ = nullptr;
}

}  // namespace engine
