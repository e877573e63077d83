#pragma once

#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/routines/scheduler.h"

namespace engine {

// Runs blocking jobs off the main thread; the coroutine that awaits a job resumes on the main thread.
// With a simulated clock (headless runs) a job's SleepRealtime waits for the frame loop's real-time clock
// instead of the wall clock, and the frame loop waits at each drain until every job is either finished or
// asleep, so a run gives the same results on every machine.
class WorkerPool {
 public:
  WorkerPool(RoutineScheduler& scheduler, std::size_t threads, bool simulatedClock);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static WorkerPool& Current();

  struct JobState {
    std::function<void()> job;
    std::exception_ptr error;
    Continuation awaiter;
  };

  // `co_await pool.Run(std::move(job))`: runs `job` on a worker, rethrows its failure at the await. Pass a named
  // job: g++ 12 may destroy a temporary made inside a co_await expression twice.
  struct Awaiter {
    WorkerPool& pool;
    std::shared_ptr<JobState> state;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      state->awaiter = RoutineScheduler::ContinuationOf(h);
      pool.Submit(state);
    }
    void await_resume() const {
      if (state->error) std::rethrow_exception(state->error);
    }
  };
  Awaiter Run(std::function<void()> job);

  // For jobs: sleep for `seconds` of real time (simulated or wall clock).
  void SleepRealtime(double seconds);

  bool Simulated() const { return simulated_; }
  // Main thread, simulated clock only: advance the clock and wake the sleepers that are due.
  void AdvanceSimulatedClock(double realTime);
  // Main thread: with a simulated clock, wait until no job is running awake. No-op on the wall clock.
  void Settle();

 private:
  struct Sleeper {
    double deadline;
    bool woken = false;
  };

  void Submit(std::shared_ptr<JobState> state);
  void WorkerLoop();

  RoutineScheduler& scheduler_;
  const bool simulated_;
  std::mutex mutex_;
  std::condition_variable jobsChanged_;
  std::condition_variable clockChanged_;
  std::condition_variable settled_;
  std::deque<std::shared_ptr<JobState>> queue_;
  std::vector<Sleeper*> sleepers_;
  double simulatedNow_ = 0.0;
  std::size_t awake_ = 0;  // jobs queued or running, not asleep
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
