// Desktop backend: real frame time.
// Implements: seconds between frames on the pacing clock. Limits: wall clock only; a stretch the game spends
// held in the background is skipped by a restart. Depends on nothing but the core.

#pragma once

#include "engine/backends/desktop/pacing_clock.h"

namespace engine {

// Measures real time between frames.
class FrameTimer {
 public:
  explicit FrameTimer(const PacingClock& clock);
  // Seconds since the previous call (the first call: since construction or the last restart).
  float NextDelta();
  // The time until now belongs to no frame (e.g. the game was in the background).
  void Restart();

 private:
  const PacingClock& clock_;
  double last_;
};

}  // namespace engine
