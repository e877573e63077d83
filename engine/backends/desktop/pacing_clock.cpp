// Desktop backend: the clock frames are paced by. (see pacing_clock.h)

#include "engine/backends/desktop/pacing_clock.h"

#include <time.h>

#include <cmath>

namespace engine {

// Reads the monotonic clock as seconds in a double and sleeps to an absolute time on it.
double MonotonicClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MonotonicClock::SleepUntil(double time) {
  // The negated test also returns at once for NaN.
  if (!(time > Now())) return;
  double whole = 0.0;
  // 12.25 splits into 12 s and 250000000 ns.
  const double fraction = std::modf(time, &whole);
  timespec due{};
  due.tv_sec = static_cast<time_t>(whole);
  due.tv_nsec = static_cast<long>(fraction * 1e9);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
}

}  // namespace engine
