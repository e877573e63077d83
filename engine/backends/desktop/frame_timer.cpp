// Desktop backend: real frame time. (see frame_timer.h)

#include "engine/backends/desktop/frame_timer.h"

namespace engine {

FrameTimer::FrameTimer(const PacingClock& clock) : clock_(clock), last_(clock.Now()) {}

float FrameTimer::NextDelta() {
  const double now = clock_.Now();
  const double elapsed = now - last_;
  last_ = now;
  return static_cast<float>(elapsed);
}

void FrameTimer::Restart() { last_ = clock_.Now(); }

}  // namespace engine
