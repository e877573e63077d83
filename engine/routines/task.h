#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routines/fault_report.h"
#include "engine/routines/frame_recycler.h"
#include "engine/routines/scheduler.h"
#include "engine/routines/tracked_frame.h"

namespace engine {
namespace detail {

template <class T>
struct TaskResult {
  std::optional<T> value;
  template <class U>
  void Set(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() const { return *value; }
};
template <>
struct TaskResult<void> {
  void Take() const {}
};

// What a task's awaiters share with its coroutine; outlives the coroutine frame. The first awaiter is kept in
// place, since a task almost always has at most one, so awaiting a task allocates nothing.
template <class T>
struct TaskState {
  bool done = false;
  std::exception_ptr error;
  bool errorObserved = false;
  TaskResult<T> result;
  std::optional<Continuation> firstAwaiter;
  std::vector<Continuation> moreAwaiters;

  ~TaskState() {
    if (error && !errorObserved) ReportFault("asynchronous method", error);
  }

  void AddAwaiter(Continuation who) {
    if (!firstAwaiter) {
      firstAwaiter = who;
    } else {
      moreAwaiters.push_back(who);
    }
  }

  void Complete() {
    done = true;
    const std::optional<Continuation> first = std::exchange(firstAwaiter, std::nullopt);
    std::vector<Continuation> more;
    more.swap(moreAwaiters);
    if (first) RoutineScheduler::Current().Resume(*first);
    for (const Continuation& who : more) RoutineScheduler::Current().Resume(who);
  }
};

template <class T>
std::shared_ptr<TaskState<T>> MakeTaskState() {
  return std::allocate_shared<TaskState<T>>(RecycledAllocator<TaskState<T>>{});
}

template <class T>
struct TaskPromiseBase : RecycledFrame {
  std::shared_ptr<TaskState<T>> state = MakeTaskState<T>();
  template <class U>
  void return_value(U&& value) {
    state->result.Set(std::forward<U>(value));
  }
};
template <>
struct TaskPromiseBase<void> : RecycledFrame {
  std::shared_ptr<TaskState<void>> state = MakeTaskState<void>();
  void return_void() {}
};

}  // namespace detail

// An asynchronous method that callers can wait for. It runs synchronously up to its first wait; the rest runs on
// the main thread when what it waits for completes. A failure inside it is carried to whoever awaits it (and
// logged if nobody ever looks at it).
template <class T = void>
class [[nodiscard]] Task {
  using State = detail::TaskState<T>;

 public:
  struct promise_type : detail::TaskPromiseBase<T> {
    TrackedFrame tracked{std::coroutine_handle<promise_type>::from_promise(*this)};
    Task get_return_object() { return Task(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> frame) const noexcept {
        std::shared_ptr<State> state = frame.promise().state;
        frame.destroy();
        state->Complete();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->state->error = std::current_exception(); }
  };

  Task() = default;

  bool Valid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }

  // The result of a completed task; rethrows its failure.
  T Result() const {
    if (!IsDone()) throw std::logic_error("the task has not completed");
    if (state_->error) {
      state_->errorObserved = true;
      std::rethrow_exception(state_->error);
    }
    return state_->result.Take();
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return !state || state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      state->AddAwaiter(RoutineScheduler::ContinuationOf(h));
    }
    T await_resume() const {
      if (!state) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty task");
      }
      if (state->error) {
        state->errorObserved = true;
        std::rethrow_exception(state->error);
      }
      return state->result.Take();
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// An asynchronous method that returns nothing: nobody can wait for it, so a failure inside it is logged.
struct AsyncVoid {
  struct promise_type : RecycledFrame {
    TrackedFrame tracked{std::coroutine_handle<promise_type>::from_promise(*this)};
    AsyncVoid get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { ReportFault("asynchronous method", std::current_exception()); }
  };
};

}  // namespace engine
