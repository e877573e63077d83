// Desktop backend: frame pacing. (see frame_pacer.h)

#include "engine/backends/desktop/frame_pacer.h"

#include <algorithm>
#include <string>

#include "engine/services/log.h"

namespace engine {

FramePacer::FramePacer(PacingClock& clock, std::optional<double> requestedCap, bool vsyncOffered,
                       double refreshRate)
    : clock_(clock),
      requestedCap_(requestedCap),
      refreshPeriod_(1.0 / (refreshRate > 0.0 ? refreshRate : kAssumedRefreshRate)),
      vsync_(vsyncOffered ? Vsync::Probing : Vsync::Absent),
      lastEnd_(clock.Now()) {
  if (!vsyncOffered && !requestedCap_) {
    Log::Info("vsync is not available: frames are capped at " + std::to_string(static_cast<int>(kDefaultCap)) +
              " per second");
  }
}

void FramePacer::Probe(double interval) {
  probed_[static_cast<std::size_t>(probedCount_++)] = interval;
  if (probedCount_ < kProbeFrames) return;
  // The median ignores the odd slow frame (a scene load) and the odd early one.
  const auto middle = probed_.begin() + kProbeFrames / 2;
  std::nth_element(probed_.begin(), middle, probed_.end());
  // Swaps that wait for the display make every frame last a refresh or more. Below that the frames go as fast as
  // they are drawn: even a slow renderer's 10 ms frames would then run at 100 a second.
  vsync_ = *middle < kPacedShare * refreshPeriod_ ? Vsync::Absent : Vsync::Pacing;
  if (vsync_ == Vsync::Absent && !requestedCap_) {
    Log::Info("vsync does not pace the swaps: frames are capped at " +
              std::to_string(static_cast<int>(kDefaultCap)) + " per second");
  }
}

void FramePacer::SleepOutFrame(double now, double cap) {
  const double due = lastEnd_ + 1.0 / cap;
  if (now < due) {
    clock_.SleepUntil(due);
    // From the due time, not the waking: a late wake shortens the next frame's wait instead of adding up.
    lastEnd_ = due;
  } else {
    lastEnd_ = now;
  }
}

void FramePacer::EndFrame(bool shown) {
  const double now = clock_.Now();
  const bool measurable = shown && lastShown_;
  lastShown_ = shown;
  if (requestedCap_) {
    SleepOutFrame(now, *requestedCap_);
    return;
  }
  if (vsync_ == Vsync::Probing && measurable) Probe(now - lastEnd_);
  // While probing, frames run free so that the swaps alone are measured; a frame held in the background has no
  // swap to wait on.
  if (!shown || vsync_ == Vsync::Absent) {
    SleepOutFrame(now, kDefaultCap);
  } else {
    lastEnd_ = now;
  }
}

}  // namespace engine
