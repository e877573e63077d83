/*
 * Checks the figures that SummariseFrameTimes draws from a list of frame lengths in seconds and a
 * total of draw calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_time_summary.h"

namespace {

TEST(FrameTimeSummaryTest, RateMedianNearestRankPercentileAndDrawCalls) {
  // 20 frames: 18 of 10 ms, one of 30 ms, one of 50 ms, in no order.
  std::vector<double> seconds(18, 0.010);
  seconds.insert(seconds.begin() + 5, 0.050);
  seconds.insert(seconds.begin() + 11, 0.030);
  // The frames last 180 + 30 + 50 = 260 ms together, hence 20 / 0.26 frames per second. The 850
  // draw calls over 20 frames give 42.5, which a whole-number division would cut to 42.
  const app::FrameTimeSummary summary = app::SummariseFrameTimes(seconds, 20 * 42 + 10);
  EXPECT_EQ(summary.frames, 20);
  EXPECT_NEAR(summary.framesPerSecond, 20.0 / 0.26, 1e-9);
  EXPECT_NEAR(summary.medianMs, 10.0, 1e-9);
  // The 19th of 20 sorted frames: one frame (5%) took longer.
  EXPECT_NEAR(summary.percentile95Ms, 30.0, 1e-9);
  EXPECT_NEAR(summary.drawCallsPerFrame, 42.5, 1e-9);
}

TEST(FrameTimeSummaryTest, AnEvenCountTakesTheMeanOfTheMiddleTwoAndNoFramesGiveZeros) {
  std::vector<double> seconds{0.004, 0.001, 0.003, 0.002};
  const app::FrameTimeSummary summary = app::SummariseFrameTimes(seconds, 0);
  EXPECT_NEAR(summary.medianMs, 2.5, 1e-9);
  // The nearest rank for 95% of 4 frames is 3.8 rounded up, the 4th: the longest frame, 4 ms.
  EXPECT_NEAR(summary.percentile95Ms, 4.0, 1e-9);
  // With no frames there is nothing to divide by, so the rate must come out as exactly zero.
  std::vector<double> none;
  const app::FrameTimeSummary empty = app::SummariseFrameTimes(none, 0);
  EXPECT_EQ(empty.frames, 0);
  EXPECT_EQ(empty.framesPerSecond, 0.0);
}

}  // namespace
