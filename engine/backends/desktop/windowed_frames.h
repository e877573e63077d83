// Desktop backend: one pass of the windowed loop at a time.
// Implements: the window's events, then either a frame stepped by real time and shown, or — while the window
// is in the background — a paced wait with game time and sound held. Limits: drawing is whatever the engine's
// renderer does in its rendering phase. Depends on the window (SDL2) and the core.

#pragma once

#include <optional>

#include "engine/backends/desktop/frame_pacer.h"
#include "engine/backends/desktop/frame_timer.h"

namespace engine {

class Engine;
class PacingClock;
class Window;

class WindowedFrames {
 public:
  // `framesPerSecond`: a cap always kept to; without one the pacer caps only where vsync does not pace.
  WindowedFrames(Engine& engine, Window& window, PacingClock& clock, std::optional<double> framesPerSecond);

  enum class Pass {
    Shown,   // a frame was stepped and swapped to the screen
    Held,    // the window is in the background: nothing was stepped, sound is paused
    Closed,  // the window was asked to close
  };
  Pass Next();

  bool Held() const { return held_; }
  // The real time the last shown frame was stepped by.
  float LastDelta() const { return lastDelta_; }
  const FramePacer& Pacer() const { return pacer_; }

 private:
  Engine& engine_;
  Window& window_;
  FrameTimer timer_;
  FramePacer pacer_;
  bool held_ = false;
  float lastDelta_ = 0.0f;
};

}  // namespace engine
