#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/routines/scheduler.h"

namespace engine {

// Resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    RoutineScheduler::Current().AwaitNextFrame(RoutineScheduler::ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};

// Resumes after rendering, at the end of the current frame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    RoutineScheduler::Current().AwaitEndOfFrame(RoutineScheduler::ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};

// Resumes right after the next physics step's callbacks.
struct WaitForPhysicsStep {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    RoutineScheduler::Current().AwaitPhysicsStep(RoutineScheduler::ContinuationOf(h));
  }
  void await_resume() const noexcept {}
};

namespace detail {

// N seconds of scaled game time (or of real time), timed for each waiter from the moment it begins to wait, so
// one object can be shared by many waiters.
template <bool Realtime>
class TimedWait {
 public:
  explicit TimedWait(float seconds) : seconds_(seconds) {}
  float Seconds() const { return seconds_; }

  struct Awaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      RoutineScheduler& scheduler = RoutineScheduler::Current();
      if constexpr (Realtime) {
        scheduler.AwaitRealTime(RoutineScheduler::ContinuationOf(h), seconds);
      } else {
        scheduler.AwaitGameTime(RoutineScheduler::ContinuationOf(h), seconds);
      }
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{seconds_}; }

 private:
  float seconds_;
};

}  // namespace detail

// Seconds of scaled game time: the global time scale stretches them.
using WaitForSeconds = detail::TimedWait<false>;
// Seconds of real time, which the time scale does not stretch.
using WaitForSecondsRealtime = detail::TimedWait<true>;

// Checked once per frame, in the routine phase, from the frame after the wait began.
template <class Predicate>
class WaitUntil {
 public:
  explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    RoutineScheduler::Current().AwaitCondition(RoutineScheduler::ContinuationOf(h), &Test, this);
  }
  void await_resume() const noexcept {}

 private:
  static bool Test(const void* self) {
    return static_cast<bool>(static_cast<WaitUntil*>(const_cast<void*>(self))->predicate_());
  }
  Predicate predicate_;
};

// Waits until an already started routine has ended (at once when it is not running).
struct WaitForRoutine {
  RoutineHandle routine;
  bool await_ready() const { return !RoutineScheduler::Current().IsRunning(routine); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    RoutineScheduler::Current().AwaitRoutineEnd(RoutineScheduler::ContinuationOf(h), routine);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
