#include "engine/routines/scheduler.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/routines/fault_report.h"
#include "engine/routines/tracked_frame.h"

namespace engine {
namespace {

RoutineScheduler* current = nullptr;

// Routines awaited by more than this grow their slot's list once.
constexpr std::size_t kAwaitersPerSlot = 2;
// Routines running at once before the slots grow: a level's worth.
constexpr std::uint32_t kPreparedSlots = 128;

}  // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {
  slots_.reserve(kPreparedSlots + 1);
  slots_.emplace_back();  // slot 0 stays unused so that a zero handle is never valid
  // Made in advance with room for their awaiters, so that a level's routines start and end without allocating;
  // the free list is taken from its back, so the prepared slots are handed out from 1 up.
  freeSlots_.reserve(kPreparedSlots);
  for (std::uint32_t i = 0; i < kPreparedSlots; ++i) slots_.emplace_back().onEnd.reserve(kAwaitersPerSlot);
  for (std::uint32_t index = kPreparedSlots; index >= 1; --index) freeSlots_.push_back(index);
  frameWaiters_.reserve(256);
  frameScratch_.reserve(256);
  endOfFrameWaiters_.reserve(64);
  endOfFrameScratch_.reserve(64);
  physicsWaiters_.reserve(64);
  physicsScratch_.reserve(64);
  posted_.reserve(16);
  postedScratch_.reserve(16);
  current = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_) {
    if (slot.active && slot.coroutine) slot.coroutine.destroy();
    slot.active = false;
  }
  // Asynchronous methods still suspended when the engine ends are freed; destroying one may free others.
  TrackedFrame::DestroyAll();
  if (current == this) current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
  if (!current) throw std::logic_error("no engine is running: routines and waits need one");
  return *current;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
  if (!routine.Valid()) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    // Room made with the slot, so that awaiting its routine or freeing it later allocates nothing.
    slots_.emplace_back().onEnd.reserve(kAwaitersPerSlot);
    if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
  }
  slotsUsedBound_ = std::max(slotsUsedBound_, index + 1);
  Slot& slot = slots_[index];
  slot.coroutine = routine.Release();
  slot.owner = owner;
  slot.active = true;
  slot.resuming = false;
  slot.stopRequested = false;
  const RoutineHandle handle{index, slot.generation};
  slot.coroutine.promise().scheduler = this;
  slot.coroutine.promise().self = handle;
  if (owner) ++owner->liveRoutines_;
  ++running_;
  ResumeSlot(handle);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.slot >= slots_.size()) return false;
  const Slot& slot = slots_[handle.slot];
  return slot.active && slot.generation == handle.generation && !slot.stopRequested;
}

RoutineOwner* RoutineScheduler::OwnerOf(RoutineHandle handle) const {
  return IsRunning(handle) ? slots_[handle.slot].owner : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.slot];
  if (slot.resuming) {
    // It is on the stack right now: free it once it suspends.
    slot.stopRequested = true;
    return;
  }
  Finish(handle.slot);
}

void RoutineScheduler::StopAll(RoutineOwner& owner) {
  if (owner.liveRoutines_ == 0) return;
  // All of them count as stopped before the first one ends, so that ending a routine does not resume another of
  // them that was waiting for it.
  const std::uint32_t count = slotsUsedBound_;
  for (std::uint32_t i = 1; i < count; ++i) {
    if (slots_[i].active && slots_[i].owner == &owner) slots_[i].stopRequested = true;
  }
  // Routines started meanwhile (by the awaiters of other owners that the ends resume) are not among them.
  for (std::uint32_t i = 1; i < count; ++i) {
    const Slot& slot = slots_[i];
    if (slot.active && slot.owner == &owner && slot.stopRequested && !slot.resuming) Finish(i);
  }
}

bool RoutineScheduler::IsStale(const Continuation& who) const {
  return who.IsRoutine() && !IsRunning(who.routine);
}

void RoutineScheduler::Resume(const Continuation& who) {
  if (who.IsRoutine()) {
    ResumeSlot(who.routine);
  } else if (who.coroutine) {
    who.coroutine.resume();
  }
}

void RoutineScheduler::ResumeSlot(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot* slot = &slots_[handle.slot];
  if (slot->resuming) return;  // a routine cannot resume itself
  slot->resuming = true;
  Routine::Handle coroutine = slot->coroutine;
  coroutine.resume();
  slot = &slots_[handle.slot];  // the slot vector may have grown meanwhile
  slot->resuming = false;
  if (coroutine.done() || slot->stopRequested) Finish(handle.slot);
}

void RoutineScheduler::Finish(std::uint32_t index) {
  Slot& slot = slots_[index];
  Routine::Handle coroutine = slot.coroutine;
  std::exception_ptr error = coroutine.promise().error;
  std::vector<Continuation> waiting;
  waiting.swap(slot.onEnd);
  if (slot.owner) --slot.owner->liveRoutines_;
  slot.coroutine = {};
  slot.owner = nullptr;
  slot.active = false;
  slot.stopRequested = false;
  if (++slot.generation == 0) slot.generation = 1;
  --running_;
  coroutine.destroy();
  if (error) ReportFault("routine", error);
  for (const Continuation& who : waiting) Resume(who);
  // The list's storage goes back to the slot, so that awaiting a routine allocates nothing once slots are warm.
  waiting.clear();
  std::vector<Continuation>& slotList = slots_[index].onEnd;  // the slot vector may have grown meanwhile
  if (slotList.empty() && slotList.capacity() < waiting.capacity()) slotList.swap(waiting);
  // Freed only now: a waiter that starts the next routine at once (a chain of awaited routines) must not get this
  // slot while its list's storage is still out here, or every link of the chain would allocate a new list.
  freeSlots_.push_back(index);
}

void RoutineScheduler::AwaitNextFrame(Continuation who) {
  frameWaiters_.push_back(Waiter{who, WaitKind::NextFrame, clock_.frame});
}

void RoutineScheduler::AwaitGameTime(Continuation who, double seconds) {
  frameWaiters_.push_back(Waiter{who, WaitKind::GameTime, clock_.frame, clock_.gameTime + seconds});
}

void RoutineScheduler::AwaitRealTime(Continuation who, double seconds) {
  frameWaiters_.push_back(Waiter{who, WaitKind::RealTime, clock_.frame, clock_.realTime + seconds});
}

void RoutineScheduler::AwaitCondition(Continuation who, bool (*test)(const void*), const void* context) {
  frameWaiters_.push_back(Waiter{who, WaitKind::Condition, clock_.frame, 0.0, test, context});
}

void RoutineScheduler::AwaitEndOfFrame(Continuation who) {
  endOfFrameWaiters_.push_back(Waiter{who, WaitKind::NextFrame, clock_.frame});
}

void RoutineScheduler::AwaitPhysicsStep(Continuation who) {
  physicsWaiters_.push_back(Waiter{who, WaitKind::NextFrame, clock_.frame});
}

void RoutineScheduler::AwaitRoutineEnd(Continuation who, RoutineHandle routine) {
  if (!IsRunning(routine)) {
    Resume(who);
    return;
  }
  slots_[routine.slot].onEnd.push_back(who);
}

void RoutineScheduler::Post(Continuation who) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(who);
}

void RoutineScheduler::DrainPosted() {
  {
    std::lock_guard lock(postedMutex_);
    if (posted_.empty()) return;
    postedScratch_.swap(posted_);
  }
  for (const Continuation& who : postedScratch_) Resume(who);
  postedScratch_.clear();
}

bool RoutineScheduler::FrameWaiterReady(const Waiter& waiter) const {
  if (waiter.frame >= clock_.frame) return false;  // never in the frame it began waiting
  switch (waiter.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return clock_.gameTime >= waiter.deadline;
    case WaitKind::RealTime:
      return clock_.realTime >= waiter.deadline;
    case WaitKind::Condition:
      return waiter.test(waiter.context);
  }
  return true;
}

void RoutineScheduler::ResumeList(std::vector<Waiter>& live, std::vector<Waiter>& scratch,
                                  bool (RoutineScheduler::*ready)(const Waiter&) const) {
  if (live.empty()) return;
  // Waits registered while this list is processed join `live` and are looked at next time.
  scratch.swap(live);
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    const Waiter waiter = scratch[i];
    if (IsStale(waiter.who)) continue;
    if ((this->*ready)(waiter)) {
      Resume(waiter.who);
    } else {
      live.push_back(waiter);
    }
  }
  scratch.clear();
}

void RoutineScheduler::ResumePhysicsStepWaiters() {
  ResumeList(physicsWaiters_, physicsScratch_, &RoutineScheduler::AlwaysReady);
}

void RoutineScheduler::ResumeFrameWaiters() {
  DrainPosted();
  ResumeList(frameWaiters_, frameScratch_, &RoutineScheduler::FrameWaiterReady);
}

void RoutineScheduler::ResumeEndOfFrameWaiters() {
  ResumeList(endOfFrameWaiters_, endOfFrameScratch_, &RoutineScheduler::AlwaysReady);
}

}  // namespace engine
