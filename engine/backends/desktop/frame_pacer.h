// Desktop backend: frame pacing.
// Implements: a cap on the frame rate where the display does not pace the swaps (no vsync, or a swap that
// returns much sooner than the refresh), or where one is asked for; frames held in the background are always
// capped. Limits: sleeps the rest of each frame on the pacing clock, so its precision is the sleep's.
// Depends on nothing but the core.

#pragma once

#include <array>
#include <optional>

#include "engine/backends/desktop/pacing_clock.h"

namespace engine {

class FramePacer {
 public:
  static constexpr double kDefaultCap = 60.0;
  static constexpr double kAssumedRefreshRate = 60.0;
  // Shown frames measured before deciding whether the swaps wait for the display.
  static constexpr int kProbeFrames = 30;
  // Frames shorter than this share of a refresh, in the median, were not held by the display.
  static constexpr double kPacedShare = 0.8;

  enum class Vsync { Probing, Pacing, Absent };

  // `requestedCap`: frames per second that are always kept to. Without one, frames are capped at kDefaultCap
  // unless vsync paces them. `refreshRate` is the display's in Hz, 0 when unknown.
  FramePacer(PacingClock& clock, std::optional<double> requestedCap, bool vsyncOffered, double refreshRate);

  // At the end of each pass of the loop: `shown` when a frame was swapped to the screen. Sleeps what is left
  // of the frame when frames are capped.
  void EndFrame(bool shown);

  Vsync VsyncState() const { return vsync_; }

 private:
  void Probe(double interval);
  void SleepOutFrame(double now, double cap);

  PacingClock& clock_;
  std::optional<double> requestedCap_;
  double refreshPeriod_;
  Vsync vsync_;
  std::array<double, kProbeFrames> probed_{};
  int probedCount_ = 0;
  double lastEnd_;
  bool lastShown_ = false;
};

}  // namespace engine
