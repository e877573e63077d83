/*
 * Checks that the cached wait objects are shared per kind and duration, and that sharing one does
 * not tie its waiters together. The first tests compare addresses, and the timed one runs two
 * routines on the same half-second wait.
 */
#include "game/core/wait_cached.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routines/routine.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

TEST(WaitCachedTest, OneObjectPerKindAndExactDuration) {
  EXPECT_EQ(&WaitCached::WaitForSeconds(0.5f), &WaitCached::WaitForSeconds(0.5f));
  EXPECT_EQ(&WaitCached::WaitForSecondsRealtime(0.5f), &WaitCached::WaitForSecondsRealtime(0.5f));
  // The two kinds are compared as untyped addresses, since the point is only that they are
  // separate objects.
  EXPECT_NE(static_cast<const void*>(&WaitCached::WaitForSeconds(0.5f)),
            static_cast<const void*>(&WaitCached::WaitForSecondsRealtime(0.5f)));
  EXPECT_EQ(&WaitCached::EndOfFrame(), &WaitCached::EndOfFrame());
  EXPECT_EQ(&WaitCached::PhysicsStep(), &WaitCached::PhysicsStep());

  // The very next float above 0.5 must get its own entry, which rules out any rounding of the key.
  const float nextUp = std::nextafter(0.5f, 1.0f);
  EXPECT_NE(&WaitCached::WaitForSeconds(0.5f), &WaitCached::WaitForSeconds(nextUp));
  EXPECT_EQ(WaitCached::WaitForSeconds(nextUp).Seconds(), nextUp);
  EXPECT_EQ(WaitCached::WaitForSecondsRealtime(0.5f).Seconds(), 0.5f);
}

TEST(WaitCachedTest, EqualDurationsShareAnEntryEvenWhenTheirBitsDiffer) {
  EXPECT_EQ(&WaitCached::WaitForSeconds(0.0f), &WaitCached::WaitForSeconds(-0.0f));
  // NaN compares unequal even to itself, so a lookup by plain == would never find the entry again.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(&WaitCached::WaitForSeconds(nan), &WaitCached::WaitForSeconds(-nan));
}

class Sleeper : public engine::Component {
 public:
  std::vector<double> wokeAt;

  engine::Routine SleepHalfASecond() {
    co_await WaitCached::WaitForSeconds(0.5f);
    wokeAt.push_back(GetEngine().Clock().gameTime);
  }
};

class WaitCachedTimingTest : public testing_support::EngineTest {};

TEST_F(WaitCachedTimingTest, EachWaiterOnASharedWaitIsTimedFromWhenItBegan) {
  Sleeper& sleeper = *Engine().CreateObject("sleeper").AddComponent<Sleeper>();
  sleeper.StartRoutine(sleeper.SleepHalfASecond());
  // The second routine starts at 0.25 s and so wakes at 0.75 s, while the first wakes at 0.5 s.
  StepSeconds(0.25);
  sleeper.StartRoutine(sleeper.SleepHalfASecond());

  StepSeconds(1.0);

  ASSERT_EQ(sleeper.wokeAt.size(), 2u);
  EXPECT_NEAR(sleeper.wokeAt[0], 0.5, kFrame);
  EXPECT_NEAR(sleeper.wokeAt[1], 0.75, kFrame);
}

}  // namespace
}  // namespace game
