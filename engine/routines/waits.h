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

// N seconds of scaled game time, timed for each waiter from the moment it begins to wait, so one object can be
// shared by many waiters.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  float Seconds() const { return seconds_; }

  struct Awaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      RoutineScheduler::Current().AwaitGameTime(RoutineScheduler::ContinuationOf(h), seconds);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{seconds_}; }

 private:
  float seconds_;
};

// N seconds of real time, which the global time scale does not stretch.
class WaitForSecondsRealtime {
 public:
  explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
  float Seconds() const { return seconds_; }

  struct Awaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      RoutineScheduler::Current().AwaitRealTime(RoutineScheduler::ContinuationOf(h), seconds);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{seconds_}; }

 private:
  float seconds_;
};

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
