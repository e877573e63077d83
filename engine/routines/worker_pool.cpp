/*
 * Worker threads take queued jobs in order, run them without holding the lock and post each job's
 * awaiter to the scheduler, so the waiting coroutine goes on when the frame loop drains its posts.
 * One mutex guards the queue, the sleepers, the simulated time and the awake count. On a simulated
 * clock that count ties the jobs to the frame loop: AdvanceSimulatedClock wakes the sleepers that
 * are due, and Settle blocks until the count is zero.
 */
#include "engine/routines/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine {
namespace {
WorkerPool* current = nullptr;
}

WorkerPool::WorkerPool(RoutineScheduler& scheduler, std::size_t threads, bool simulatedClock)
    : scheduler_(scheduler), simulated_(simulatedClock) {
  threads_.reserve(threads);
  // A request for zero threads still gets one worker, since queued jobs would otherwise never run.
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) threads_.emplace_back([this] { WorkerLoop(); });
  current = this;
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobsChanged_.notify_all();
  clockChanged_.notify_all();
  for (std::thread& t : threads_) t.join();
  if (current == this) current = nullptr;
}

WorkerPool& WorkerPool::Current() {
  if (!current) throw std::logic_error("no worker pool is running");
  return *current;
}

WorkerPool::Awaiter WorkerPool::Run(std::function<void()> job) {
  auto state = std::make_shared<JobState>();
  state->job = std::move(job);
  return Awaiter{*this, std::move(state)};
}

void WorkerPool::Submit(std::shared_ptr<JobState> state) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(state));
    // Counted while still queued, so that Settle also waits for jobs no worker has picked up yet.
    ++awake_;
  }
  jobsChanged_.notify_one();
}

void WorkerPool::WorkerLoop() {
  for (;;) {
    std::shared_ptr<JobState> state;
    {
      std::unique_lock lock(mutex_);
      jobsChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      state = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      state->job();
    } catch (...) {
      state->error = std::current_exception();
    }
    // Post before counting the job as finished, so Settle() never returns between the two.
    scheduler_.Post(state->awaiter);
    {
      std::lock_guard lock(mutex_);
      --awake_;
    }
    settled_.notify_all();
  }
}

void WorkerPool::SleepRealtime(double seconds) {
  if (!simulated_) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(seconds, 0.0)));
    return;
  }
  std::unique_lock lock(mutex_);
  if (seconds <= 0.0 || stopping_) return;
  // Lives on this job's stack while the list holds its address, so it must be off the list before
  // the function returns. At time 2.0 a sleep of 0.5 sets the deadline 2.5: advancing to 2.4
  // leaves it asleep, 2.5 wakes it.
  Sleeper sleeper{simulatedNow_ + seconds};
  sleepers_.push_back(&sleeper);
  --awake_;
  settled_.notify_all();
  clockChanged_.wait(lock, [&] { return sleeper.woken || stopping_; });
  if (!sleeper.woken) {
    // Stopping: leave the list and count as awake again so the books balance.
    sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), &sleeper), sleepers_.end());
    ++awake_;
  }
}

void WorkerPool::AdvanceSimulatedClock(double realTime) {
  if (!simulated_) return;
  bool woke = false;
  {
    std::lock_guard lock(mutex_);
    simulatedNow_ = realTime;
    for (auto it = sleepers_.begin(); it != sleepers_.end();) {
      if ((*it)->deadline <= simulatedNow_) {
        // Counted awake here, on the main thread, so that Settle() waits for the job to go on.
        (*it)->woken = true;
        ++awake_;
        it = sleepers_.erase(it);
        woke = true;
      } else {
        ++it;
      }
    }
  }
  if (woke) clockChanged_.notify_all();
}

void WorkerPool::Settle() {
  if (!simulated_) return;
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] { return awake_ == 0 || stopping_; });
}

}  // namespace engine
