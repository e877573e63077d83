/*
 * Keeps the frames of asynchronous methods in an intrusive doubly linked list, so that unlinking
 * one takes constant time wherever it stands.
 */
#include "engine/routines/tracked_frame.h"

namespace engine {
namespace {
// Newest first; asynchronous methods start and end on the main thread.
TrackedFrame* first = nullptr;
}  // namespace

TrackedFrame::TrackedFrame(std::coroutine_handle<> frame) : frame_(frame), next_(first), linked_(true) {
  if (first) first->previous_ = this;
  first = this;
}

TrackedFrame::~TrackedFrame() { Unlink(); }

void TrackedFrame::Unlink() {
  if (!linked_) return;
  if (previous_) {
    previous_->next_ = next_;
  } else {
    first = next_;
  }
  if (next_) next_->previous_ = previous_;
  previous_ = next_ = nullptr;
  linked_ = false;
}

void TrackedFrame::DestroyAll() {
  // The head is read afresh each round, because destroying one frame can unlink others, including
  // the next.
  while (first) {
    TrackedFrame* entry = first;
    entry->Unlink();
    entry->frame_.destroy();
  }
}

}  // namespace engine
