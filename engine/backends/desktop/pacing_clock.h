// Desktop backend: the clock frames are paced by.
// Implements: reading the monotonic clock and sleeping until a point on it. Limits: POSIX; a sleep ends early
// when a signal arrives. Depends on nothing but the C library.

#pragma once

namespace engine {

// Seconds on a clock that never goes back, and a way to wait on it. Play uses the machine's monotonic clock;
// tests give a clock of their own, so that pacing is checked without waiting.
class PacingClock {
 public:
  virtual ~PacingClock() = default;
  virtual double Now() const = 0;
  // Returns at `time` or soon after; earlier when a signal interrupts the wait.
  virtual void SleepUntil(double time) = 0;
};

class MonotonicClock final : public PacingClock {
 public:
  double Now() const override;
  // Deliberately not resumed after a signal: the frame loop must see a stop request at once.
  void SleepUntil(double time) override;
};

}  // namespace engine
