#pragma once

#include <vector>

namespace app {

// What a run of drawn frames cost: frame rate, median and 95th-percentile frame time, draw calls per frame.
struct FrameTimeSummary {
  int frames = 0;
  double framesPerSecond = 0.0;  // frames over their total time
  double medianMs = 0.0;
  double percentile95Ms = 0.0;  // nearest rank: no more than 5% of the frames took longer
  double drawCallsPerFrame = 0.0;
};

// Summarises frame times in seconds (reordered on the way) and the draw calls of all of them; zeros when empty.
FrameTimeSummary SummariseFrameTimes(std::vector<double>& seconds, long long drawCalls);

}  // namespace app
