// Desktop backend: real frame time.
// Implements: seconds between frames from SDL's high-resolution counter. Limits: wall clock only, no pause.
// Depends on SDL2.

#pragma once

#include <cstdint>

namespace engine {

// Measures real time between frames with SDL's high-resolution counter.
class FrameTimer {
 public:
  FrameTimer();
  // Seconds since the previous call (the first call: since construction).
  float NextDelta();

 private:
  std::uint64_t last_;
  double ticksPerSecond_;
};

}  // namespace engine
