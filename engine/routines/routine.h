#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/routines/continuation.h"
#include "engine/routines/frame_recycler.h"

namespace engine {

class RoutineScheduler;

// A stepped routine: a coroutine that suspends on waits (NextFrame, WaitForSeconds, ...) and is resumed by the
// frame loop. It does nothing until started: Component::StartRoutine runs its first step at once; awaiting it
// from another coroutine starts it too and resumes the awaiter when it ends.
class Routine {
 public:
  struct promise_type : RecycledFrame {
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // `co_await routine`: start it (on the awaiter's owner inside a routine, on the process-wide runner inside an
  // asynchronous method) and resume when it has ended.
  class Awaiter;
  Awaiter operator co_await() &&;

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
