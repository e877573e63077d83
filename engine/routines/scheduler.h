#pragma once

#include <coroutine>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/routines/continuation.h"
#include "engine/routines/routine.h"

namespace engine {

// The clocks the scheduler times its waits by; owned and advanced by the frame loop.
struct FrameClock {
  std::uint64_t frame = 0;
  double gameTime = 0.0;  // scaled
  double realTime = 0.0;  // unscaled
};

// Drives every stepped routine and every wait of asynchronous methods: one per engine, living across scene loads.
// Routines started for an owner end when the owner stops them (or is destroyed or deactivated); routines started
// without an owner (awaited by asynchronous methods) belong to the process-wide runner and end only by themselves.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the running engine; awaiters use it.
  static RoutineScheduler& Current();

  // Runs the first step inside the call.
  RoutineHandle Start(Routine routine, RoutineOwner* owner);
  void Stop(RoutineHandle handle);
  void StopAll(RoutineOwner& owner);
  bool IsRunning(RoutineHandle handle) const;
  RoutineOwner* OwnerOf(RoutineHandle handle) const;
  std::size_t RunningCount() const { return running_; }

  // Registration, used by the awaiters of waits.
  void AwaitNextFrame(Continuation who);
  void AwaitGameTime(Continuation who, double seconds);
  void AwaitRealTime(Continuation who, double seconds);
  void AwaitCondition(Continuation who, bool (*test)(const void*), const void* context);
  void AwaitEndOfFrame(Continuation who);
  void AwaitPhysicsStep(Continuation who);
  void AwaitRoutineEnd(Continuation who, RoutineHandle routine);
  // Thread-safe: resume `who` on the main thread at the next drain.
  void Post(Continuation who);

  void Resume(const Continuation& who);

  // Frame phases.
  void ResumePhysicsStepWaiters();
  void ResumeFrameWaiters();
  void ResumeEndOfFrameWaiters();
  // Resumes what worker threads posted; part of ResumeFrameWaiters, callable on its own.
  void DrainPosted();

  template <class Promise>
  static Continuation ContinuationOf(std::coroutine_handle<Promise> handle) {
    if constexpr (std::is_same_v<Promise, Routine::promise_type>) {
      return Continuation{handle.promise().self, {}};
    } else {
      return Continuation{{}, handle};
    }
  }

 private:
  enum class WaitKind : std::uint8_t { NextFrame, GameTime, RealTime, Condition };
  struct Waiter {
    Continuation who;
    WaitKind kind = WaitKind::NextFrame;
    std::uint64_t frame = 0;  // registered during this frame
    double deadline = 0.0;
    bool (*test)(const void*) = nullptr;
    const void* context = nullptr;
  };
  struct Slot {
    Routine::Handle coroutine;
    RoutineOwner* owner = nullptr;
    std::uint32_t generation = 1;
    bool active = false;
    bool resuming = false;
    bool stopRequested = false;
    std::vector<Continuation> onEnd;
  };

  bool IsStale(const Continuation& who) const;
  void ResumeSlot(RoutineHandle handle);
  void Finish(std::uint32_t index);
  void ResumeList(std::vector<Waiter>& live, std::vector<Waiter>& scratch, bool (RoutineScheduler::*ready)(const Waiter&) const);
  bool FrameWaiterReady(const Waiter& waiter) const;
  bool AlwaysReady(const Waiter&) const { return true; }

  const FrameClock& clock_;
  std::vector<Slot> slots_;
  // One past the highest slot ever handed out: the prepared slots above it have never run anything.
  std::uint32_t slotsUsedBound_ = 1;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t running_ = 0;

  std::vector<Waiter> frameWaiters_, frameScratch_;
  std::vector<Waiter> endOfFrameWaiters_, endOfFrameScratch_;
  std::vector<Waiter> physicsWaiters_, physicsScratch_;

  std::mutex postedMutex_;
  std::vector<Continuation> posted_, postedScratch_;
};

class Routine::Awaiter {
 public:
  explicit Awaiter(Routine routine) : routine_(std::move(routine)) {}
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> awaiting) {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    RoutineOwner* owner = nullptr;
    if constexpr (std::is_same_v<Promise, Routine::promise_type>) owner = scheduler.OwnerOf(awaiting.promise().self);
    const RoutineHandle started = scheduler.Start(std::move(routine_), owner);
    if (!scheduler.IsRunning(started)) return false;  // ended within its first step
    scheduler.AwaitRoutineEnd(RoutineScheduler::ContinuationOf(awaiting), started);
    return true;
  }
  void await_resume() const noexcept {}

 private:
  Routine routine_;
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter(std::move(*this)); }

}  // namespace engine
