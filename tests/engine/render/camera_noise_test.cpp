/*
 * Runs the camera noise component frame by frame and checks the position and rotation offsets it
 * gives. The helpers flatten both offsets, and the matching amplitudes, into six channels in the
 * same order, so each test can compare whole runs or go through the channels in one loop. A
 * component moves only when a test calls Advance, which lets two of them be run one after the
 * other or in step and still be compared.
 */
#include "engine/render/camera_noise.h"

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/gradient_noise.h"
#include "support/quiet_engine_test.h"

namespace {

using engine::CameraNoise;

constexpr float kFrame = 1.0f / 60.0f;

class CameraNoiseTest : public testing_support::QuietEngineTest {
 protected:
  // Each call puts the component on an object of its own. The seed is set after the component is
  // added, so it has to count as late as the first Advance.
  CameraNoise& AddNoise(int seed) {
    CameraNoise& noise = *Engine().CreateObject("noise").AddComponent<CameraNoise>();
    noise.Seed = seed;
    return noise;
  }
};

// Both offsets as one six-vector, for comparing whole runs.
std::vector<float> Offsets(const CameraNoise& noise) {
  const glm::vec3 position = noise.PositionOffset();
  const glm::vec3 rotation = noise.RotationOffset();
  return {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z};
}

// The largest offset of each channel at amplitude gain 1.
std::vector<float> Profile(const CameraNoise& noise) {
  const glm::vec3 position = noise.PositionAmplitude;
  const glm::vec3 rotation = noise.RotationAmplitude;
  return {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z};
}

std::vector<std::vector<float>> Shake(CameraNoise& noise, int frames) {
  std::vector<std::vector<float>> run;
  for (int i = 0; i < frames; ++i) {
    // The offset is read after the step, so a run does not hold the state before the first frame.
    noise.Advance(kFrame);
    run.push_back(Offsets(noise));
  }
  return run;
}

TEST_F(CameraNoiseTest, ASeedGivesTheSameShakeAndAnotherSeedAnother) {
  CameraNoise& first = AddNoise(3);
  CameraNoise& again = AddNoise(3);
  CameraNoise& other = AddNoise(4);
  const auto run = Shake(first, 300);
  // Exact equality is right here: the same seed and the same steps repeat the same arithmetic.
  EXPECT_EQ(Shake(again, 300), run);
  EXPECT_NE(Shake(other, 300), run);
}

TEST_F(CameraNoiseTest, TheShakeIsSmoothAndStaysWithinTheProfile) {
  CameraNoise& noise = AddNoise(1);
  noise.AmplitudeGain = 0.5f;
  noise.FrequencyGain = 10.0f;  // the walking shake
  const auto run = Shake(noise, 1200);
  const std::vector<float> amplitude = Profile(noise);
  // How far the noise moves along its own axis in one frame, counted in cycles.
  const float cyclesPerFrame = noise.Frequency * noise.FrequencyGain * kFrame;
  for (std::size_t channel = 0; channel < 6; ++channel) {
    const float reach = noise.AmplitudeGain * amplitude[channel];
    float lowest = 0.0f;
    float highest = 0.0f;
    float largestStep = 0.0f;
    for (std::size_t frame = 0; frame < run.size(); ++frame) {
      const float value = run[frame][channel];
      EXPECT_LE(std::abs(value), reach) << "channel " << channel;
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
      if (frame > 0) largestStep = std::max(largestStep, std::abs(value - run[frame - 1][channel]));
    }
    // The steepest slope per cycle times the cycles in a frame bounds the change in one frame, and
    // the reach scales it to the channel.
    EXPECT_LE(largestStep, reach * engine::kGradientNoiseMaxSlope * cyclesPerFrame) << "channel " << channel;
    // Smooth means small steps through a wide sweep, unlike white noise.
    EXPECT_GT(highest - lowest, 0.5f * reach) << "channel " << channel;
    EXPECT_LT(largestStep, 0.2f * (highest - lowest)) << "channel " << channel;
  }
}

TEST_F(CameraNoiseTest, TheAmplitudeGainScalesTheOffset) {
  CameraNoise& unit = AddNoise(9);
  CameraNoise& scaled = AddNoise(9);
  scaled.AmplitudeGain = 2.5f;
  for (int frame = 0; frame < 120; ++frame) {
    unit.Advance(kFrame);
    scaled.Advance(kFrame);
    const std::vector<float> expected = Offsets(unit);
    const std::vector<float> actual = Offsets(scaled);
    for (std::size_t channel = 0; channel < 6; ++channel) {
      // Both components share a seed and have advanced equally far, so only the gain can tell them
      // apart.
      EXPECT_FLOAT_EQ(actual[channel], 2.5f * expected[channel]);
    }
  }
}

TEST_F(CameraNoiseTest, AFrequencyChangeSpeedsTheShakeUpWithoutAJump) {
  CameraNoise& noise = AddNoise(5);
  Shake(noise, 100);
  const std::vector<float> before = Offsets(noise);
  // The noise has to add up its phase step by step. Were it sampled at total time times frequency,
  // a tenfold gain after 100 frames would throw the sample from 100 frame steps to 1010 instead of
  // on by 10, and the offset would jump.
  noise.FrequencyGain = 10.0f;
  noise.Advance(kFrame);
  const std::vector<float> after = Offsets(noise);
  const std::vector<float> amplitude = Profile(noise);
  for (std::size_t channel = 0; channel < 6; ++channel) {
    EXPECT_LE(std::abs(after[channel] - before[channel]),
              amplitude[channel] * engine::kGradientNoiseMaxSlope * noise.Frequency * 10.0f * kFrame);
  }
}

}  // namespace
