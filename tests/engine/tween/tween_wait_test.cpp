/*
 * Checks that a routine waiting on a tween or a sequence resumes once it ends, by completing or by
 * being killed. Both tests start a routine on the fixture's host, step the engine, then check when
 * the routine woke and what value was left.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/tween/tween_waits.h"
#include "support/engine_fixture.h"

namespace {

class Host : public engine::Component {};

class TweenWaitTest : public testing_support::EngineTest {
 protected:
  Host& host = *Engine().CreateObject("host").AddComponent<Host>();
  float value = 0.0f;
  engine::TweenHandle Tween(float end, float duration) {
    return Engine().Tweens().FloatTo({&value}, [this] { return value; }, [this](float v) { value = v; }, end,
                                     duration);
  }
};

TEST_F(TweenWaitTest, ARoutineResumesAfterItsSequenceCompletesInScaledTime) {
  engine::SequenceHandle sequence = Engine().Tweens().NewSequence();
  sequence.Insert(0, Tween(10.0f, 1.0f));
  double resumedAt = -1;
  // The coroutine reaches its captures through this lambda object, so the lambda has to be a named
  // local that outlives the wait.
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitForCompletion(sequence);
    resumedAt = Engine().Clock().realTime;
  };
  host.StartRoutine(routine());
  // At half speed the 1 s tween needs 2 s of real time: 1.9 s gives it only 0.95 s, and the next
  // 0.2 s carries it past the end.
  Engine().SetTimeScale(0.5f);
  StepSeconds(1.9);
  EXPECT_LT(value, 10.0f);
  EXPECT_LT(resumedAt, 0.0);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_NEAR(resumedAt, 2.0, 2.5 / 60);
}

TEST_F(TweenWaitTest, KillingTheTweenEndsTheWaitAndKeepsTheValue) {
  engine::TweenHandle tween = Tween(10.0f, 1.0f);
  bool resumed = false;
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitForCompletion(tween);
    resumed = true;
  };
  host.StartRoutine(routine());
  StepSeconds(0.5);
  Engine().Tweens().KillByTarget(&value);
  const float atKill = value;
  Step(2);
  EXPECT_TRUE(resumed);
  EXPECT_FLOAT_EQ(value, atKill);
  EXPECT_GT(atKill, 0.0f);
}

}  // namespace
