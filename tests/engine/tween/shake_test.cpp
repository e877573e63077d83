/*
 * Shakes a vector around its start value and checks the limits, the shape and the ending of the
 * movement. The source of random numbers is passed in, so each test chooses its own: seeded,
 * always the middle of the range, or always the minimum. The start value is changed after creation
 * in some cases, to show that it is read when the shake begins.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/tween/tweener.h"

namespace engine {
namespace {

class TweenShakeTest : public ::testing::Test {
 protected:
  TweenHandle Shake(glm::vec3 strength, float duration, int vibrato, float randomness, const RandomRange& random) {
    return tweener.ShakeVec3(
        {&scale}, [this] { return scale; }, [this](glm::vec3 v) { scale = v; }, strength, duration, vibrato,
        randomness, random);
  }

  Tweener tweener;
  glm::vec3 scale{1, 1, 1};
};

TEST_F(TweenShakeTest, StaysWithinItsStrengthAndEndsExactlyOnTheStartValue) {
  // A fixed seed gives the same sequence of numbers from the generator in each run.
  std::mt19937 generator(7);
  const RandomRange random = [&generator](float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(generator);
  };
  const glm::vec3 strength(0.3f, 0.0f, 0.1f);
  TweenHandle shake = Shake(strength, 1, 10, 90, random);
  scale = glm::vec3(2, 3, 4);  // the start value is taken at the first update

  bool moved = false;
  while (shake.IsActive()) {
    tweener.Advance(1.0f / 60.0f);
    // Measured from the changed start value, not from the 1, 1, 1 at creation.
    const glm::vec3 offset = scale - glm::vec3(2, 3, 4);
    EXPECT_LE(std::abs(offset.x), strength.x + 1e-6f);
    EXPECT_EQ(offset.y, 0.0f);  // no strength on this axis
    EXPECT_LE(std::abs(offset.z), strength.z + 1e-6f);
    // Without this, a shake that never moved would pass all the limits above.
    moved = moved || glm::length(offset) > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shake.IsComplete());
  // Exact comparison: the end must be the start value itself, with no rounding left over.
  EXPECT_EQ(scale, glm::vec3(2, 3, 4));
}

TEST_F(TweenShakeTest, SwingsVibratoTimesFadingOutAndDrawsOnlyWhenCreated) {
  // Middle-of-range draws make every swing turn straight back: a clean, fading oscillation along one axis.
  int draws = 0;
  const RandomRange middle = [&draws](float min, float max) {
    ++draws;
    return (min + max) / 2;
  };
  TweenHandle shake = Shake(glm::vec3(1, 1, 1), 1, 4, 5, middle);
  const int drawsAtCreation = draws;

  // Four swings and the way back: five equal legs, each ending on a waypoint.
  const float expectedX[] = {1, 1 - 1.0f, 1 + 0.75f, 1 - 0.5f, 1 + 0.25f, 1};
  // A step of zero starts the shake without moving it.
  tweener.Advance(0);
  EXPECT_NEAR(scale.x, expectedX[0], 1e-5f);
  for (int leg = 1; leg <= 5; ++leg) {
    // One second over five legs is 0.2 each, so every step lands on a waypoint and the curve
    // between them does not matter.
    tweener.Advance(0.2f);
    EXPECT_NEAR(scale.x, expectedX[leg], 1e-5f) << "leg " << leg;
    EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
  }
  EXPECT_TRUE(shake.IsComplete());
  EXPECT_EQ(scale, glm::vec3(1, 1, 1));
  // No number was drawn while playing.
  EXPECT_EQ(draws, drawsAtCreation);
}

TEST_F(TweenShakeTest, CompletingBeforeItRanLeavesTheStartValue) {
  TweenHandle shake = Shake(glm::vec3(1, 1, 1), 1, 10, 90, [](float min, float) { return min; });
  scale = glm::vec3(5, 6, 7);
  // No update has run, so completing must take the current value as the start; falling back on 1,
  // 1, 1 would make the object jump.
  shake.Kill(true);
  EXPECT_EQ(scale, glm::vec3(5, 6, 7));
  EXPECT_TRUE(shake.IsComplete());
}

}  // namespace
}  // namespace engine
