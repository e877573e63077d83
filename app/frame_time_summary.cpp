/*
 * Reduces a list of frame times to a rate, a median and a 95th percentile, sorting the caller's
 * vector in place so that both can be picked by position.
 */
#include "app/frame_time_summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace app {

FrameTimeSummary SummariseFrameTimes(std::vector<double>& seconds, long long drawCalls) {
  FrameTimeSummary summary;
  if (seconds.empty()) return summary;
  const std::size_t n = seconds.size();
  summary.frames = static_cast<int>(n);
  const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
  summary.framesPerSecond = total > 0.0 ? static_cast<double>(n) / total : 0.0;
  std::sort(seconds.begin(), seconds.end());
  const double median = n % 2 == 1 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
  // The rank counts from 1: 10 frames give ceil(9.5) = 10, read at index 9, the slowest frame.
  const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
  summary.medianMs = median * 1000.0;
  summary.percentile95Ms = seconds[std::max<std::size_t>(rank, 1) - 1] * 1000.0;
  summary.drawCallsPerFrame = static_cast<double>(drawCalls) / static_cast<double>(n);
  return summary;
}

}  // namespace app
