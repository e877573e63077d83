// Desktop backend: real frame time. (see frame_timer.h)

#include "engine/backends/desktop/frame_timer.h"

#include <SDL2/SDL_timer.h>

namespace engine {

FrameTimer::FrameTimer()
    : last_(SDL_GetPerformanceCounter()), ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

float FrameTimer::NextDelta() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t elapsed = now - last_;
  last_ = now;
  return static_cast<float>(static_cast<double>(elapsed) / ticksPerSecond_);
}

}  // namespace engine
