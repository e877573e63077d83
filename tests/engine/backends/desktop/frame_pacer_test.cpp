/*
 * Runs FramePacer on a hand-moved clock, so that frame periods come out exact and no test really
 * waits. A frame is simulated by advancing the clock by its work and then calling EndFrame, which
 * may sleep on the same clock. The pacer first probes whether swaps wait for the display, then
 * either leaves the pace to vsync or caps the frames itself. The tests check the steady period,
 * the probe's verdict, and frames that are held without a swap.
 */
#include "engine/backends/desktop/frame_pacer.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "support/manual_pacing_clock.h"

namespace {

using engine::FramePacer;
using Vsync = FramePacer::Vsync;

struct PacedRun {
  std::vector<double> frameStarts;  // clock readings when each frame began
  Vsync vsync;
};

// `frames` shown frames, each taking `work` seconds before its swap returns.
PacedRun ShowFrames(FramePacer& pacer, platform_testing::ManualPacingClock& clock, int frames, double work) {
  PacedRun run;
  for (int i = 0; i < frames; ++i) {
    // The start is read before the work, so the gap between two starts holds the work plus the
    // pacer's sleep.
    run.frameStarts.push_back(clock.Now());
    clock.Advance(work);
    pacer.EndFrame(true);
  }
  run.vsync = pacer.VsyncState();
  return run;
}

// Averages the gaps from index `from` onwards: starts 0, 0.1, 0.2, 0.3 with `from` 1 give (0.3 -
// 0.1) / 2 = 0.1. `from` must lie before the last index, or the divisor is zero.
double MeanPeriod(const std::vector<double>& starts, std::size_t from) {
  return (starts.back() - starts[from]) / static_cast<double>(starts.size() - 1 - from);
}

struct Case {
  std::string name;
  bool vsyncOffered;
  std::optional<double> requestedCap;
  double refreshRate;
  double work;  // seconds per frame until the swap returns
  Vsync vsync;  // after the probe
  double period;  // seconds per frame in steady play
};

class FramePacerTest : public ::testing::TestWithParam<Case> {};

TEST_P(FramePacerTest, FramesKeepTheirPace) {
  const Case& c = GetParam();
  const engine::LogCapture log;
  platform_testing::ManualPacingClock clock;
  FramePacer pacer(clock, c.requestedCap, c.vsyncOffered, c.refreshRate);
  // The mean is taken over the second half of the run, well past the probe, whose uncapped frames
  // would distort it.
  const PacedRun run = ShowFrames(pacer, clock, 4 * FramePacer::kProbeFrames, c.work);
  EXPECT_EQ(run.vsync, c.vsync);
  EXPECT_NEAR(MeanPeriod(run.frameStarts, 2 * FramePacer::kProbeFrames), c.period, 1e-9);
  EXPECT_LE(log.Entries().size(), 1u);
}

// At 60 Hz a refresh lasts about 0.0167 s, so work of 0.010 s shows swaps that do not wait, while
// 1/60 s shows swaps that do. With a requested cap the state stays at Probing, as the cap holds
// whatever the swaps do.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        Case{"NoVsyncCapsAtSixty", false, std::nullopt, 60, 0.002, Vsync::Absent, 1.0 / 60},
        Case{"SwapsFasterThanTheRefreshAreCapped", true, std::nullopt, 60, 0.002, Vsync::Absent, 1.0 / 60},
        Case{"FramesDrawnJustUnderARefreshAreNoVsync", true, std::nullopt, 60, 0.010, Vsync::Absent, 1.0 / 60},
        Case{"AnUnknownRefreshCountsAsSixtyHertz", true, std::nullopt, 0, 0.002, Vsync::Absent, 1.0 / 60},
        Case{"SwapsThatWaitForTheDisplayRunFree", true, std::nullopt, 60, 1.0 / 60, Vsync::Pacing, 1.0 / 60},
        Case{"AFastDisplayThatPacesRunsFree", true, std::nullopt, 144, 1.0 / 144, Vsync::Pacing, 1.0 / 144},
        Case{"SlowFramesAreNeverHeldBack", false, std::nullopt, 60, 0.030, Vsync::Absent, 0.030},
        Case{"ARequestedCapIsKeptWithoutVsync", false, 30.0, 60, 0.002, Vsync::Absent, 1.0 / 30},
        Case{"ARequestedCapIsKeptEvenWhereVsyncPaces", true, 30.0, 60, 1.0 / 60, Vsync::Probing, 1.0 / 30},
        Case{"ARequestedCapAboveTheDefault", false, 120.0, 60, 0.002, Vsync::Absent, 1.0 / 120}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(FramePacerProbeTest, FramesRunFreeWhileTheSwapsAreMeasuredAndOneLineTellsTheOutcome) {
  const engine::LogCapture log;
  platform_testing::ManualPacingClock clock;
  FramePacer pacer(clock, std::nullopt, true, 60);
  ShowFrames(pacer, clock, FramePacer::kProbeFrames, 0.001);
  EXPECT_EQ(pacer.VsyncState(), Vsync::Probing) << "the first frame has nothing before it to measure";
  EXPECT_TRUE(clock.Sleeps().empty());
  // N frames give N - 1 gaps, so this one more frame completes the measurement.
  ShowFrames(pacer, clock, 1, 0.001);
  EXPECT_EQ(pacer.VsyncState(), Vsync::Absent);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message, "vsync does not pace the swaps: frames are capped at 60 per second");
}

TEST(FramePacerProbeTest, TheOddSlowFrameDoesNotHideMissingVsync) {
  platform_testing::ManualPacingClock clock;
  FramePacer pacer(clock, std::nullopt, true, 60);
  // kProbeFrames + 1 frames give kProbeFrames gaps. A mean would be fooled: one gap of 0.5 s and
  // three of 0.001 s average about 0.126 s, far longer than a refresh, though most swaps did not
  // wait.
  for (int i = 0; i <= FramePacer::kProbeFrames; ++i) {
    clock.Advance(i % 4 == 0 ? 0.5 : 0.001);  // a scene loads now and then
    pacer.EndFrame(true);
  }
  EXPECT_EQ(pacer.VsyncState(), Vsync::Absent);
}

TEST(FramePacerHeldTest, HeldFramesAreCappedEvenWhereVsyncPacesAndTheirWaitIsNoSwapToMeasure) {
  platform_testing::ManualPacingClock clock;
  FramePacer pacer(clock, std::nullopt, true, 60);
  ShowFrames(pacer, clock, 5, 1.0 / 60);
  // Held in the background: nothing is swapped, so nothing waits for the display but the pacer.
  const double start = clock.Now();
  // The test does not advance the clock here, so the whole second comes from the pacer's sleeps:
  // 60 frames of 1/60 s.
  for (int i = 0; i < 60; ++i) pacer.EndFrame(false);
  EXPECT_NEAR(clock.Now() - start, 1.0, 1e-9);
  // Back in front: the swaps still wait for the display, and the stretch in the background is no measurement.
  ShowFrames(pacer, clock, 2 * FramePacer::kProbeFrames, 1.0 / 60);
  EXPECT_EQ(pacer.VsyncState(), Vsync::Pacing);
}

TEST(FramePacerHeldTest, ALateWakeShortensTheNextWaitInsteadOfAddingUp) {
  platform_testing::ManualPacingClock clock;
  FramePacer pacer(clock, 50.0, false, 60);
  clock.Advance(0.001);
  pacer.EndFrame(true);  // sleeps until 0.02
  clock.Advance(0.005);  // woke 5 ms late, and the frame's work
  pacer.EndFrame(true);
  ASSERT_EQ(clock.Sleeps().size(), 2u);
  // At 50 frames per second the second deadline is 0.04. The clock reads 0.02 + 0.005 = 0.025,
  // which leaves 0.015; counting a full period from the late wake would give 0.02.
  EXPECT_NEAR(clock.Sleeps()[1], 0.015, 1e-9);
}

}  // namespace
