#pragma once

#include <vector>

namespace app {

// Judges whether a device affords the high quality from the first seconds of play: the median time of the frames
// 30 to 150 after the first scene is shown, against 50 frames per second. The frames before are loading hitches.
class FrameRateProbe {
 public:
  static constexpr int kFirstFrame = 30;
  static constexpr int kLastFrame = 150;
  static constexpr double kMinimumFramesPerSecond = 50.0;

  enum class Verdict { Measuring, FastEnough, TooSlow };

  FrameRateProbe();

  // One more frame shown, of `seconds`; the verdict once frame kLastFrame was heard, the same ever after.
  Verdict Hear(double seconds);

 private:
  int frames_ = 0;
  std::vector<double> measured_;
  Verdict verdict_ = Verdict::Measuring;
};

}  // namespace app
