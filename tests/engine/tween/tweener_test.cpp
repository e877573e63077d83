/*
 * Drives a Tweener by hand with chosen time steps, without an engine, and checks what reaches the
 * tweened variables. A tween is made from a target key, a getter, a setter, an end value and a
 * duration; Advance then reads the start through the getter and writes through the setter, while
 * the handle reports the tween's state. The fixture holds the tweener, a default float target and
 * a write counter. Tests with further targets use locals, which must outlive their tweens' last
 * write.
 */
#include "engine/tween/tweener.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

class TweenerTest : public ::testing::Test {
 protected:
  // A float tween on `target`, keyed by its address, counting its writes.
  TweenHandle FloatTween(float& target, float end, float duration) {
    return tweener.FloatTo(
        {&target}, [&target] { return target; },
        [this, &target](float v) {
          target = v;
          ++writes;
        },
        end, duration);
  }
  TweenHandle FloatTween(float end, float duration) { return FloatTween(value, end, duration); }

  Tweener tweener;
  float value = 0;
  int writes = 0;
};

TEST_F(TweenerTest, CapturesTheStartValueAtTheFirstUpdateNotAtCreation) {
  TweenHandle tween = FloatTween(10, 1);
  value = 4;  // changed after creation: the tween must start from here
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(tween.IsActive());

  tweener.Advance(0.25f);
  // From 4 to 10, a quarter of the way is 4 + 6 * 0.25 = 5.5 and half is 7. A start of 0 captured
  // at creation would give 2.5 and 5 instead.
  EXPECT_FLOAT_EQ(value, 5.5f);
  tweener.Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 7.0f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

TEST_F(TweenerTest, WritesTheExactEndValueAfterItsDurationAndThenNothing) {
  const glm::vec3 end(0.1f, 0.2f, 0.3f);
  glm::vec3 position(5, 5, 5);
  int positionWrites = 0;
  TweenHandle tween = tweener
                          .Vec3To(
                              {&position}, [&] { return position; },
                              [&](glm::vec3 v) {
                                position = v;
                                ++positionWrites;
                              },
                              end, 1.0f)
                          .SetEase(Ease::OutBack);

  int frames = 0;
  // The cap ends the loop if the tween never completes. Sixty float steps of 1/60 need not add up
  // to exactly 1, so the count below also pins that rounding costs no extra frame.
  while (tween.IsActive() && frames < 100) {
    tweener.Advance(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(position, end);  // exact, although out-back overshoots on the way
  EXPECT_EQ(tweener.ActiveCount(), 0u);

  tweener.Advance(1.0f / 60.0f);
  EXPECT_EQ(positionWrites, 60);
}

TEST_F(TweenerTest, KillWithoutCompletingLeavesTheValue) {
  TweenHandle tween = FloatTween(10, 1);
  tweener.Advance(0.25f);
  tween.Kill();
  tweener.Advance(0.25f);

  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(tween.IsKilled());
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, KillWithCompletingJumpsToTheEndEvenBeforeTheFirstUpdate) {
  TweenHandle started = FloatTween(10, 1);
  tweener.Advance(0.25f);
  started.Kill(true);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(started.IsComplete());

  float other = 0;
  TweenHandle fresh = FloatTween(other, 7, 1);
  fresh.Kill(true);
  EXPECT_EQ(other, 7.0f);
  EXPECT_TRUE(fresh.IsComplete());
}

TEST_F(TweenerTest, ZeroOrInvalidDurationCompletesAtTheNextUpdate) {
  // NaN fails every ordered comparison, so a plain check for duration <= 0 would let it through.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    value = 0;
    TweenHandle tween = FloatTween(10, duration);
    EXPECT_EQ(value, 0.0f);
    tweener.Advance(0.0f);  // even a frame of paused time is an update
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
  }
}

TEST_F(TweenerTest, NegativeOrNanDeltaDoesNotMoveTime) {
  TweenHandle tween = FloatTween(10, 1);
  tweener.Advance(-1.0f);
  // A NaN added to the elapsed time would stay there, since every later sum would be NaN as well.
  tweener.Advance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenerTest, SetEaseShapesTheProgress) {
  FloatTween(8, 1).SetEase(Ease::InQuad);
  tweener.Advance(0.5f);
  // InQuad squares the progress: 8 * 0.5 * 0.5 = 2, where a linear tween would give 4.
  EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenerTest, LaterTweenOnTheSameValueWritesLast) {
  FloatTween(10, 1);
  // Starting a second tween on the same key does not end the first. The result is 6.875; had the
  // second started from 0, it would be 5.
  FloatTween(20, 1);
  tweener.Advance(0.25f);
  // The second captured its start after the first had written 2.5, and wrote last.
  EXPECT_FLOAT_EQ(value, 2.5f + (20.0f - 2.5f) * 0.25f);
}

TEST_F(TweenerTest, KillByTargetEndsOnlyThatTargetsTweens) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    float a = 0;
    float b = 0;
    TweenHandle tweenA = FloatTween(a, 10, 1);
    TweenHandle tweenB = FloatTween(b, 10, 1);
    tweener.Advance(0.25f);
    tweener.KillByTarget(&a, complete);
    tweener.Advance(0.25f);

    EXPECT_FLOAT_EQ(a, complete ? 10.0f : 2.5f);
    EXPECT_EQ(tweenA.IsComplete(), complete);
    EXPECT_EQ(tweenA.IsKilled(), !complete);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_TRUE(tweenB.IsActive());
    // The setter refers to this pass's b while the tweener lives on into the next pass, so the
    // tween has to end before b goes out of scope.
    tweenB.Kill();
  }
}

TEST_F(TweenerTest, TweenOfAGoneTargetIsKilledWithoutWriting) {
  bool alive = true;
  // The functor beside the address tells whether the target still exists. Once it answers false,
  // the next update ends the tween as killed, so the one write counted is from the update before.
  TweenHandle tween = tweener.FloatTo(
      {&value, [&alive] { return alive; }}, [this] { return value; },
      [this](float v) {
        value = v;
        ++writes;
      },
      10, 1);
  tweener.Advance(0.25f);
  alive = false;
  tweener.Advance(0.25f);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(tween.IsKilled());

  // Completing must not write to a gone target either.
  TweenHandle second = tweener.FloatTo(
      {&value, [&alive] { return alive; }}, [this] { return value; }, [this](float v) { value = v; }, 10, 1);
  second.Kill(true);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(second.IsKilled());
}

TEST_F(TweenerTest, RotationTakesTheShorterWay) {
  glm::quat rotation(1, 0, 0, 0);
  // The same quarter turn about +y, written with the opposite sign: a naive slerp would go the long way.
  const glm::quat end = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  TweenHandle tween = tweener.QuatTo(
      {&rotation}, [&] { return rotation; }, [&](glm::quat q) { rotation = q; }, end, 1);

  tweener.Advance(0.5f);
  // Halfway is 45 degrees, which turns +z to (sin 45, 0, cos 45), both positive. The long way
  // would stand at -135 degrees here, with both negative.
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-6f);

  tweener.Advance(0.5f);
  EXPECT_TRUE(tween.IsComplete());
  // Equality compares the components, so the end must keep the sign it was given, although its
  // negative is the same rotation.
  EXPECT_EQ(rotation, end);
}

TEST_F(TweenerTest, RefusesMissingFunctorsAndDegenerateRotations) {
  EXPECT_THROW(tweener.FloatTo({&value}, [] { return 0.0f; }, nullptr, 1, 1), std::invalid_argument);
  EXPECT_THROW(tweener.Vec3To({&value}, nullptr, [](glm::vec3) {}, {}, 1), std::invalid_argument);
  EXPECT_THROW(tweener.QuatTo({&value}, [] { return glm::quat(1, 0, 0, 0); }, [](glm::quat) {},
                              glm::quat(0, 0, 0, 0), 1),
               std::invalid_argument);
  // The bad arguments are refused before a tween is registered or a pool slot is taken.
  EXPECT_EQ(tweener.ActiveCount(), 0u);
  EXPECT_EQ(tweener.PoolSize(), 0u);
}

TEST_F(TweenerTest, StaleHandlesStayHarmlessAfterTheirSlotIsReused) {
  TweenHandle old = FloatTween(10, 0);
  tweener.Advance(0.25f);
  ASSERT_TRUE(old.IsComplete());
  // A finished tween can still be read through its handle until its slot is taken again.
  EXPECT_EQ(old.Target(), &value);

  float other = 0;
  TweenHandle fresh = FloatTween(other, 5, 1);
  ASSERT_EQ(tweener.PoolSize(), 1u);  // the finished tween's slot was reused
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old.IsComplete());
  EXPECT_FALSE(old.IsKilled());
  EXPECT_EQ(old.Target(), nullptr);

  // If these calls reached the slot's new tween, the easing would give 1.25 below and the kill
  // would give 5, not 2.5.
  old.SetEase(Ease::InQuad);
  old.Kill(true);
  EXPECT_TRUE(fresh.IsActive());
  tweener.Advance(0.5f);
  EXPECT_FLOAT_EQ(other, 2.5f);  // still linear, still running

  const TweenHandle none;
  none.Kill(true);
  EXPECT_FALSE(none.IsActive() || none.IsComplete() || none.IsKilled());
  EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenerTest, SteadyUseDoesNotGrowThePools) {
  // Every frame a fresh rotation-style tween replaces the previous one and a short sequence starts.
  float other = 0;
  std::size_t warmPoolSize = 0;
  for (int frame = 0; frame < 300; ++frame) {
    tweener.KillByTarget(&value);
    FloatTween(static_cast<float>(frame), 5.0f / 60.0f);
    SequenceHandle sequence = tweener.NewSequence();
    sequence.Insert(0, FloatTween(other, 1, 0.1f));
    tweener.Advance(1.0f / 60.0f);
    // A 0.1 s tween lasts about six frames, so by frame 20 starts and finishes balance and the
    // pool should have reached its final size.
    if (frame == 20) warmPoolSize = tweener.PoolSize();
  }
  EXPECT_EQ(tweener.PoolSize(), warmPoolSize);
  EXPECT_LE(tweener.ActiveCount(), 15u);
}

}  // namespace
}  // namespace engine
