#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

// Identifies one started stepped routine; reads as stopped once that routine has ended.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Whatever waits to be resumed: a stepped routine (resumed through the scheduler, which may have stopped it
// meanwhile) or a plain coroutine such as an asynchronous method (always resumed).
struct Continuation {
  RoutineHandle routine;
  std::coroutine_handle<> coroutine;
  bool IsRoutine() const { return static_cast<bool>(routine); }
};

// Counts the routines started on behalf of an owner, so stopping all of them costs nothing when there are none.
class RoutineOwner {
 public:
  virtual ~RoutineOwner() = default;

 private:
  friend class RoutineScheduler;
  int liveRoutines_ = 0;
};

}  // namespace engine
