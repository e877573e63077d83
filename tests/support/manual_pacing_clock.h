#pragma once

#include <vector>

#include "engine/backends/desktop/pacing_clock.h"

namespace platform_testing {

// A pacing clock that moves only when told to or slept on, and remembers every sleep.
class ManualPacingClock final : public engine::PacingClock {
 public:
  double Now() const override { return now_; }
  void SleepUntil(double time) override {
    sleeps_.push_back(time - now_);
    if (time > now_) now_ = time;
  }

  void Advance(double seconds) { now_ += seconds; }
  const std::vector<double>& Sleeps() const { return sleeps_; }

 private:
  double now_ = 100.0;
  std::vector<double> sleeps_;
};

}  // namespace platform_testing
