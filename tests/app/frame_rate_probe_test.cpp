#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/frame_rate_probe.h"

namespace {

using Verdict = app::FrameRateProbe::Verdict;

struct ProbeCase {
  std::string name;
  // The time of the frame with this index since the first scene was shown.
  std::function<double(int frame)> seconds;
  Verdict verdict;
};

class FrameRateProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(FrameRateProbeTest, JudgesTheMedianOfFrames30To150Against50PerSecond) {
  app::FrameRateProbe probe;
  for (int frame = 0; frame < app::FrameRateProbe::kLastFrame; ++frame) {
    ASSERT_EQ(probe.Hear(GetParam().seconds(frame)), Verdict::Measuring) << "frame " << frame;
  }
  EXPECT_EQ(probe.Hear(GetParam().seconds(app::FrameRateProbe::kLastFrame)), GetParam().verdict);
  // The verdict is given once and stands, whatever comes after.
  for (double later : {0.001, 1.0}) EXPECT_EQ(probe.Hear(later), GetParam().verdict);
}

const ProbeCase kCases[] = {
    {"SteadySixtyIsFastEnough", [](int) { return 1.0 / 60.0; }, Verdict::FastEnough},
    {"SteadyThirtyIsTooSlow", [](int) { return 1.0 / 30.0; }, Verdict::TooSlow},
    {"SlowLoadingFramesBefore30DoNotCount", [](int f) { return f < 30 ? 1.0 : 1.0 / 60.0; }, Verdict::FastEnough},
    {"FastFramesBefore30DoNotCount", [](int f) { return f < 30 ? 0.001 : 1.0 / 40.0; }, Verdict::TooSlow},
    // 60 of the 121 measured frames are hitches: the median is still a fast one.
    {"HitchesInFewerThanHalfAreForgiven", [](int f) { return f >= 30 && f < 90 ? 0.5 : 1.0 / 60.0; },
     Verdict::FastEnough},
    {"HitchesInMoreThanHalfAreNot", [](int f) { return f >= 30 && f <= 90 ? 0.5 : 1.0 / 60.0; }, Verdict::TooSlow},
    {"ExactlyFiftyIsFastEnough", [](int) { return 0.02; }, Verdict::FastEnough},
    {"JustBelowFiftyIsTooSlow", [](int) { return 0.0201; }, Verdict::TooSlow},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameRateProbeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
