/*
 * Counts the frames heard, keeps the times of one window of them and settles once on a verdict
 * from their median, which a few very long frames cannot sway.
 */
#include "app/frame_rate_probe.h"

#include <algorithm>

namespace app {

FrameRateProbe::FrameRateProbe() { measured_.reserve(kLastFrame - kFirstFrame + 1); }

FrameRateProbe::Verdict FrameRateProbe::Hear(double seconds) {
  if (verdict_ != Verdict::Measuring) return verdict_;
  const int frame = frames_++;
  if (frame < kFirstFrame) return verdict_;
  measured_.push_back(seconds);
  if (frame < kLastFrame) return verdict_;
  // An odd count (121 frames): the median is the middle one.
  const auto middle = measured_.begin() + static_cast<std::ptrdiff_t>(measured_.size() / 2);
  std::nth_element(measured_.begin(), middle, measured_.end());
  // The limit is 1/50 s: a median of 21 ms is too slow, one of 19 ms fast enough.
  verdict_ = *middle > 1.0 / kMinimumFramesPerSecond ? Verdict::TooSlow : Verdict::FastEnough;
  return verdict_;
}

}  // namespace app
