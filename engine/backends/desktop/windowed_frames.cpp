// Desktop backend: one pass of the windowed loop at a time. (see windowed_frames.h)

#include "engine/backends/desktop/windowed_frames.h"

#include "engine/backends/desktop/window.h"
#include "engine/runtime/engine.h"

namespace engine {

WindowedFrames::WindowedFrames(Engine& engine, Window& window, PacingClock& clock,
                               std::optional<double> framesPerSecond)
    : engine_(engine),
      window_(window),
      timer_(clock),
      pacer_(clock, framesPerSecond, window.VsyncOffered(), window.RefreshRate()) {}

WindowedFrames::Pass WindowedFrames::Next() {
  if (!window_.PumpEvents(engine_.GetInput())) return Pass::Closed;
  const bool background = window_.InBackground();
  if (background != held_) {
    held_ = background;
    engine_.GetAudio().Output().SetPaused(held_);
    // The time away belongs to no frame: game time, routines and tweens go on from where they stopped.
    if (!held_) timer_.Restart();
  }
  // Not stepped at all while held: a zero-delta frame would still run every Update and the frame count.
  if (held_) {
    pacer_.EndFrame(false);
    return Pass::Held;
  }
  lastDelta_ = timer_.NextDelta();
  engine_.Step(lastDelta_);
  window_.Swap();
  pacer_.EndFrame(true);
  return Pass::Shown;
}

}  // namespace engine
