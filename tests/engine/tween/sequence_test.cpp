/*
 * Plays tweens inside sequences and checks the timeline, the ways of ending it and the inserts it
 * refuses. Time moves only through Advance on the fixture's tweener, so each expected value is
 * plain arithmetic on the steps taken so far. The tweens write to two floats of the fixture, whose
 * addresses also serve as the keys for killing by target.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/tweener.h"

namespace engine {
namespace {

class TweenSequenceTest : public ::testing::Test {
 protected:
  // The address of target is the key for KillByTarget. The lambdas hold a reference to it, so the
  // float must outlive the tween.
  TweenHandle FloatTween(float& target, float end, float duration) {
    return tweener.FloatTo(
        {&target}, [&target] { return target; }, [&target](float v) { target = v; }, end, duration);
  }

  Tweener tweener;
  float a = 0;
  float b = 0;
};

TEST_F(TweenSequenceTest, EmptySequenceCompletesAtTheNextUpdate) {
  SequenceHandle sequence = tweener.NewSequence();
  EXPECT_TRUE(sequence.IsActive());
  // A step of zero length is enough: the sequence ends during an update, not when it is created.
  tweener.Advance(0.0f);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, TweensInsertedAtZeroStartTogetherAndTheLongestEndsIt) {
  SequenceHandle sequence = tweener.NewSequence();
  TweenHandle shortTween = FloatTween(a, 10, 0.5f);
  TweenHandle longTween = FloatTween(b, 10, 1.0f);
  ASSERT_TRUE(sequence.Insert(0, shortTween));
  ASSERT_TRUE(sequence.Insert(0, longTween));
  // The duration is the latest end of its tweens, here the larger of 0 + 0.5 and 0 + 1.0.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

  tweener.Advance(0.25f);
  // The same step of 0.25 is half of the short tween, giving 5, but a quarter of the long one,
  // giving 2.5.
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_FLOAT_EQ(b, 2.5f);
  tweener.Advance(0.25f);
  EXPECT_TRUE(shortTween.IsComplete());
  EXPECT_TRUE(sequence.IsActive());
  tweener.Advance(0.5f);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(b, 10.0f);
  EXPECT_FLOAT_EQ(sequence.Elapsed(), 1.0f);
}

TEST_F(TweenSequenceTest, LaterTweenStartsAtItsTimeFromTheValueThen) {
  // Appending, and inserting at the same times in the other order, build the same timeline.
  const std::function<void(SequenceHandle, TweenHandle, TweenHandle)> builds[] = {
      [](SequenceHandle s, TweenHandle first, TweenHandle second) {
        // Append places a tween at the current end, so the two start at 0 and at 0.5.
        EXPECT_TRUE(s.Append(first));
        EXPECT_TRUE(s.Append(second));
      },
      [](SequenceHandle s, TweenHandle first, TweenHandle second) {
        EXPECT_TRUE(s.Insert(0.5f, second));
        EXPECT_TRUE(s.Insert(0, first));
      },
  };
  for (const auto& build : builds) {
    a = 0;
    SequenceHandle sequence = tweener.NewSequence();
    // Both tweens are created while a is 0, but the second has to read its start value when its
    // turn comes. It then runs from 10 to 20 and gives 15 at half time; from a start value of 0 it
    // would give 10.
    build(sequence, FloatTween(a, 10, 0.5f), FloatTween(a, 20, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    const float expected[] = {5, 10, 15, 20};
    for (float value : expected) {
      tweener.Advance(0.25f);
      EXPECT_FLOAT_EQ(a, value);
    }
    EXPECT_TRUE(sequence.IsComplete());
  }
}

TEST_F(TweenSequenceTest, KillByTargetTakesTweensOutOfSequences) {
  SequenceHandle sequence = tweener.NewSequence();
  TweenHandle tweenA = FloatTween(a, 10, 1);
  sequence.Insert(0, tweenA);
  sequence.Insert(0, FloatTween(b, 10, 1));
  tweener.Advance(0.25f);

  // At this moment a is 2.5, a quarter of the way to 10, and it has to stay there.
  tweener.KillByTarget(&a);
  EXPECT_TRUE(tweenA.IsKilled());
  EXPECT_TRUE(sequence.IsActive());
  EXPECT_EQ(tweener.ActiveCount(), 2u);  // the sequence and b's tween

  tweener.Advance(0.75f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  // The tween of b is unaffected and ends after 0.25 + 0.75 = 1 second.
  EXPECT_EQ(b, 10.0f);
  EXPECT_TRUE(sequence.IsComplete());
}

// The outcome of the last tween decides that of the sequence: completed if it was completed,
// killed if it was killed.
TEST_F(TweenSequenceTest, SequenceLeftWithoutLiveTweensEndsAsItsLastTweenDid) {
  struct Case {
    const char* name;
    // Gets the tweener, the handle and the target key; each case uses only the one it needs.
    std::function<void(Tweener&, TweenHandle, const float*)> end;
    bool completes;
  };
  const Case cases[] = {
      {"kill by target", [](Tweener& t, TweenHandle, const float* key) { t.KillByTarget(key); }, false},
      {"kill by target, completing", [](Tweener& t, TweenHandle, const float* key) { t.KillByTarget(key, true); },
       true},
      {"kill by handle", [](Tweener&, TweenHandle h, const float*) { h.Kill(); }, false},
      {"kill by handle, completing", [](Tweener&, TweenHandle h, const float*) { h.Kill(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a = 0;
    SequenceHandle sequence = tweener.NewSequence();
    TweenHandle tween = FloatTween(a, 10, 1);
    sequence.Insert(0, tween);
    tweener.Advance(0.25f);
    c.end(tweener, tween, &a);

    // The state is checked without another Advance, so the sequence has to end within the kill
    // call itself.
    EXPECT_EQ(sequence.IsComplete(), c.completes);
    EXPECT_EQ(sequence.IsKilled(), !c.completes);
    EXPECT_FLOAT_EQ(a, c.completes ? 10.0f : 2.5f);
    // Both the tween and its sequence must be gone, which also leaves the tweener empty for the
    // next case.
    EXPECT_EQ(tweener.ActiveCount(), 0u);
  }
}

TEST_F(TweenSequenceTest, KillingCompletesTweensInTheOrderTheyWouldHaveEnded) {
  SequenceHandle sequence = tweener.NewSequence();
  TweenHandle longer = FloatTween(a, 5, 1.0f);
  TweenHandle shorter = FloatTween(a, 7, 0.5f);
  // The longer tween is inserted first on purpose. Completing in order of insertion would leave a
  // at 7; completing by end time writes 7 for 0.5 and then 5 for 1.0.
  sequence.Insert(0, longer);
  sequence.Insert(0, shorter);
  tweener.Advance(0.25f);

  sequence.Kill(true);
  EXPECT_EQ(a, 5.0f);  // the longer tween would have written last
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_TRUE(longer.IsComplete());
  EXPECT_TRUE(shorter.IsComplete());
}

TEST_F(TweenSequenceTest, KillingWithoutCompletingStopsEverythingInside) {
  SequenceHandle sequence = tweener.NewSequence();
  TweenHandle first = FloatTween(a, 10, 1);
  TweenHandle later = FloatTween(b, 10, 1);
  sequence.Insert(0, first);
  // At 0.25 this tween has not begun, so b must still be 0 after the long step that follows the
  // kill.
  sequence.Insert(0.5f, later);
  tweener.Advance(0.25f);

  sequence.Kill();
  tweener.Advance(1.0f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_TRUE(sequence.IsKilled());
  EXPECT_TRUE(first.IsKilled());
  EXPECT_TRUE(later.IsKilled());
}

TEST_F(TweenSequenceTest, InsertRefusesWhatCanNoLongerBePlayedAsAsked) {
  SequenceHandle running = tweener.NewSequence();
  // Ten seconds keep this sequence running throughout the test, so the insert is refused because
  // it has started, not because it has ended.
  running.Insert(0, FloatTween(b, 1, 10));
  TweenHandle runningTween = FloatTween(a, 10, 1);
  tweener.Advance(0.25f);

  SequenceHandle open = tweener.NewSequence();
  TweenHandle taken = FloatTween(b, 1, 1);
  ASSERT_TRUE(open.Insert(0, taken));
  // Stays unattached through every refused insert below, which is what allows the check at the
  // end.
  TweenHandle free = FloatTween(b, 1, 1);

  EXPECT_FALSE(running.Insert(0, free));            // the sequence has started
  EXPECT_FALSE(open.Insert(0, runningTween));       // the tween has started
  EXPECT_FALSE(tweener.NewSequence().Append(taken));  // the tween belongs to another sequence
  EXPECT_FALSE(open.Insert(-1, free));
  EXPECT_FALSE(open.Insert(std::numeric_limits<float>::infinity(), free));
  // Empty handles on either side are refused with false.
  EXPECT_FALSE(open.Insert(0, TweenHandle()));
  EXPECT_FALSE(SequenceHandle().Insert(0, free));

  // A sequence accepts only tweens made by its own tweener.
  Tweener elsewhere;
  EXPECT_FALSE(elsewhere.NewSequence().Insert(0, free));

  // A refused tween plays on its own.
  tweener.Advance(0.25f);
  // The running tween has had 0.25 + 0.25 of its one second, so a is halfway to 10.
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_FLOAT_EQ(free.Elapsed(), 0.25f);
}

TEST_F(TweenSequenceTest, TweenOfAGoneTargetLeavesTheSequenceSilently) {
  bool alive = true;
  int writes = 0;
  SequenceHandle sequence = tweener.NewSequence();
  // The second part of the target is asked whether the target still exists; once it returns false,
  // the tween must stop writing.
  sequence.Insert(0, tweener.FloatTo(
                         {&a, [&alive] { return alive; }}, [this] { return a; },
                         [&](float v) {
                           a = v;
                           ++writes;
                         },
                         10, 1));
  tweener.Advance(0.25f);
  alive = false;
  tweener.Advance(0.25f);
  // Only the first update wrote. The second found the target gone and ended the tween without
  // setting a final value.
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(sequence.IsKilled());
}

}  // namespace
}  // namespace engine
