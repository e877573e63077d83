/*
 * Checks three small components: one announces a slider's value as a whole percentage, one moves
 * an object back and forth, and one makes an object grow and shrink. The two moving ones start
 * their loop in the first frame, so their settings are changed before the first Step(). Tests then
 * advance the clock and compare positions or scales with the easing curve, using exact equality at
 * the ends and tolerances in between.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/slider.h"
#include "game/ui/change_scale.h"
#include "game/ui/convert_to_percentages_event.h"
#include "game/ui/slider_animation.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// --- Percent conversion ---------------------------------------------------------------------------------------

struct Conversion {
  std::string name;
  float minValue;
  float maxValue;
  float value;
  int percentage;
};

void PrintTo(const Conversion& conversion, std::ostream* out) { *out << conversion.name; }

class PercentConversionTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Conversion> {
 protected:
  PercentConversionTest() {
    // The slider and the converter share one object, because the converter looks for its slider
    // itself instead of being given one.
    engine::SceneObject& object = Engine().CreateObject("Sensitivity");
    slider = object.AddComponent<engine::Slider>();
    converter = object.AddComponent<ConvertToPercentagesEvent>();
    converter->ConvertedPercentageValueHasChanged.Subscribe([this](const int& value) { heard.push_back(value); });
    Step();  // the converter subscribes before its first frame
  }

  engine::Slider* slider = nullptr;
  ConvertToPercentagesEvent* converter = nullptr;
  std::vector<int> heard;
};

TEST_P(PercentConversionTest, TheSlidersValueIsAnnouncedAsAWholePercentageOfItsMaximum) {
  slider->SetMaxValue(GetParam().maxValue);
  slider->SetMinValue(GetParam().minValue);
  // Changing the range may move the slider's value and be announced, so the list is emptied before
  // the call under test.
  heard.clear();

  converter->ConvertToPercentages(GetParam().value);
  EXPECT_EQ(heard, std::vector<int>{GetParam().percentage});
}

// Halves go to the even neighbour: 0.125 is 12.5 and gives 12, 0.375 is 37.5 and gives 38. The
// minimum is ignored, so 0.2 on a slider from 0.2 to 1 is 20 and not 0. A maximum of 0 gives 0
// instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Values, PercentConversionTest,
    ::testing::Values(Conversion{"HalfOfTheMaximum", 0, 2, 1, 50}, Conversion{"FullSlider", 0, 1, 1, 100},
                      Conversion{"AnEighthRoundsDownToEven", 0, 1, 0.125f, 12},
                      Conversion{"ThreeEighthsRoundUpToEven", 0, 1, 0.375f, 38},
                      Conversion{"OnlyTheMaximumCounts", 0.2f, 1, 0.2f, 20},
                      Conversion{"AMaximumOfZeroReadsZero", 0, 0, 0, 0}),
    ::testing::PrintToStringParamName());

TEST_F(PercentConversionTest, ItHearsItsSlidersValueChanges) {
  slider->SetValue(0.25f);
  slider->SetValue(0.7f);
  EXPECT_EQ(heard, (std::vector<int>{25, 70}));
}

TEST_F(PercentConversionTest, TheSliderOnItsOwnObjectComesBeforeOneBelowIt) {
  engine::SceneObject& parent = Engine().CreateObject("Parent");
  engine::SceneObject& child = Engine().CreateObject("Child", &parent.GetTransform());
  // The child's slider is created first and has another maximum, so the result tells which one was
  // used: 1 of 2 is 50, 1 of 10 would be 10.
  child.AddComponent<engine::Slider>()->SetMaxValue(10);
  parent.AddComponent<engine::Slider>()->SetMaxValue(2);
  auto& own = *parent.AddComponent<ConvertToPercentagesEvent>();
  int announced = -1;
  own.ConvertedPercentageValueHasChanged.Subscribe([&announced](const int& value) { announced = value; });

  own.ConvertToPercentages(1);
  EXPECT_EQ(announced, 50);
}

// --- Back-and-forth mover -------------------------------------------------------------------------------------

class SliderAnimationTest : public testing_support::EngineTest {
 protected:
  SliderAnimationTest() {
    object = &Engine().CreateObject("Hand");
    // An x other than 0 shows that the first move starts from the object's own position, and the y
    // of 7 must survive the whole loop.
    object->GetTransform().SetLocalPosition({5, 7, 0});
    mover = object->AddComponent<SliderAnimation>();
  }

  float X() const { return object->GetTransform().LocalPosition().x; }

  engine::SceneObject* object = nullptr;
  SliderAnimation* mover = nullptr;
};

TEST_F(SliderAnimationTest, ItTravelsBetweenTheOffsetAndItsNegativeOnTheLocalXAxis) {
  Step();  // first frame: the loop starts from where the object is
  StepSeconds(1.0);
  // The first move goes from 5 to 25, so half of its 2 s adds 10 and gives 15.
  EXPECT_NEAR(X(), 5.0f + 20.0f * 0.5f, 0.5f) << "linear, 2 s a move";
  StepSeconds(2.0);
  // After 3 s the second move, from 25 to -25, is halfway and passes 0.
  EXPECT_NEAR(X(), 0.0f, 1.0f) << "on its way back";
  float largest = X();
  float smallest = X();
  // A round trip takes 4 s, so 6 s are enough to meet both ends, which are reached exactly.
  for (double end = Engine().Clock().realTime + 6.0; Engine().Clock().realTime < end;) {
    Step();
    largest = std::max(largest, X());
    smallest = std::min(smallest, X());
  }
  EXPECT_EQ(largest, 25.0f);
  EXPECT_EQ(smallest, -25.0f);
  EXPECT_EQ(object->GetTransform().LocalPosition().y, 7.0f);
}

TEST_F(SliderAnimationTest, SwitchedOffDuringAnOutwardMoveItFinishesThatMoveAndTheReturn) {
  mover->MoveStyle = engine::Ease::InOutSine;
  Step();
  StepSeconds(1.0);
  // IsActive is switched off one second into the outward move, yet the mover still reaches 25 and
  // returns to -25, so the flag ends the loop only after a full round.
  mover->IsActive = false;
  float largest = X();
  for (double end = Engine().Clock().realTime + 4.0; Engine().Clock().realTime < end;) {
    Step();
    largest = std::max(largest, X());
  }
  EXPECT_EQ(largest, 25.0f);
  EXPECT_EQ(X(), -25.0f);
  StepSeconds(3.0);
  EXPECT_EQ(X(), -25.0f) << "the loop has ended";
}

TEST_F(SliderAnimationTest, InactiveFromTheStartItNeverMoves) {
  mover->IsActive = false;
  Step();
  StepSeconds(3.0);
  EXPECT_EQ(X(), 5.0f);
}

TEST_F(SliderAnimationTest, TheLoopEndsWithItsComponent) {
  Step();
  StepSeconds(0.5);
  Engine().Destroy(*object);
  // The move had 1.5 s left, so these 4 s run well past the point where the loop would have gone
  // on.
  StepSeconds(4.0);  // the loop notices at its next step instead of reaching a freed component
  SUCCEED();
}

// --- Grow-and-shrink --------------------------------------------------------------------------------------------

class ChangeScaleTest : public testing_support::EngineTest {
 protected:
  // Replaces object, so Scale() reads the badge added last.
  ChangeScale& Add(glm::vec3 scale) {
    object = &Engine().CreateObject("Badge");
    object->GetTransform().SetLocalScale(scale);
    return *object->AddComponent<ChangeScale>();
  }

  float Scale() const { return object->GetTransform().LocalScale().x; }

  engine::SceneObject* object = nullptr;
};

TEST_F(ChangeScaleTest, ItGrowsToTwiceItsSizeInASecondAndShrinksBackInHalfOne) {
  Add(glm::vec3(1.0f));
  Step();
  // Taken after the first frame, in which the loop starts, so the times below count from the start
  // of the growth.
  const double start = Engine().Clock().realTime;
  StepSeconds(0.5);
  // Halfway through, the in-quint curve is at 0.5^5 = 1/32 of the way from 1 to 2.
  EXPECT_NEAR(Scale(), 1.0f + 1.0f / 32.0f, 0.02f) << "in-quint growth";

  std::vector<double> peaks;    // when the growth wrote its end
  std::vector<double> returns;  // when the shrink wrote its end
  float previous = Scale();
  // The ends are due at 1.0, 1.5, 2.5 and 3.0 s, so 3.1 s hold two growths and two shrinks.
  for (double end = start + 3.1; Engine().Clock().realTime < end;) {
    Step();
    const double now = Engine().Clock().realTime - start;
    // The comparison with the previous frame records an end once, even if the scale stays there
    // for several frames.
    if (Scale() == 2.0f && previous != 2.0f) peaks.push_back(now);
    if (Scale() == 1.0f && previous != 1.0f) returns.push_back(now);
    // True only while a shrink is running. A quarter of a second after a peak the expected scale
    // is 2 - 0.25 / 0.5 = 1.5.
    if (!peaks.empty() && returns.size() < peaks.size()) {
      EXPECT_NEAR(Scale(), 2.0f - (now - peaks.back()) / 0.5, 0.05) << "linear shrink at " << now;
    }
    previous = Scale();
  }
  ASSERT_EQ(peaks.size(), 2u);
  ASSERT_EQ(returns.size(), 2u);
  // The tolerance widens by two frames for each step of the loop, since small delays between the
  // tweens add up.
  EXPECT_NEAR(peaks[0], 1.0, 2.5 * kFrame);
  EXPECT_NEAR(returns[0], 1.5, 4.5 * kFrame);
  EXPECT_NEAR(peaks[1], 2.5, 6.5 * kFrame) << "and again";
}

TEST_F(ChangeScaleTest, ThePeakIsTheSquareOfTheOriginalScaleTimesTheMultiplier) {
  struct Case {
    float scale;
    int multiplier;
    float peak;
  };
  // The original scale counts twice: 0.5 * 0.5 * 2 = 0.5, so this badge does not grow, while 2 * 2
  // * 2 = 8. Only at scale 1 is the peak the multiplier itself.
  for (const Case& c : {Case{0.5f, 2, 0.5f}, Case{2.0f, 2, 8.0f}, Case{1.0f, 3, 3.0f}}) {
    SCOPED_TRACE(c.scale);
    ChangeScale& change = Add(glm::vec3(c.scale));
    change.ScaleMultiplier = c.multiplier;
    Step();
    float largest = 0.0f;
    for (double end = Engine().Clock().realTime + 1.5; Engine().Clock().realTime < end;) {
      Step();
      largest = std::max(largest, Scale());
    }
    EXPECT_NEAR(largest, c.peak, 1e-4f);
    // Removes the badge before the next case adds its own.
    Engine().Destroy(*object);
    Step();
  }
}

TEST_F(ChangeScaleTest, DisablingStopsTheTweenWhereItIsAndTheLoopGoesOnWithItsNextStep) {
  ChangeScale& change = Add(glm::vec3(1.0f));
  Step();
  StepSeconds(0.8);
  change.SetEnabled(false);
  const float stopped = Scale();
  Step();
  Step();
  // After 0.8 s the growth stands at about 1 + 0.8^5 = 1.33, so it was stopped well under way.
  EXPECT_GT(stopped, 1.2f);
  EXPECT_LT(Scale(), stopped) << "the killed growth's routine moved on to the shrink";
  StepSeconds(0.6);
  EXPECT_NEAR(Scale(), 1.0f, 0.01f) << "back, and the next growth has begun";
}

TEST_F(ChangeScaleTest, AScaleInWaitsForItsDelayAndMultipliesWithTheOriginalScale) {
  ChangeScale& change = Add(glm::vec3(2.0f));
  // Set before the first frame so that the endless loop does not start and compete with the tweens
  // of this test.
  change.ContinuousChangeOfSize = false;
  Step();

  engine::TweenHandle tween = change.ScaleIn(glm::vec3(1.5f, 1.0f, 0.5f), 0.5f, engine::Ease::Linear, 0.5f);
  StepSeconds(0.45);
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(2.0f));
  // 1.05 s in total cover the 0.5 s delay and the 0.5 s tween. The target is multiplied per axis:
  // 2 * (1.5, 1, 0.5) = (3, 2, 1).
  StepSeconds(0.6);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(3.0f, 2.0f, 1.0f));

  change.ScaleBackEase = engine::Ease::InCubic;
  change.ScaleToOriginalSize(1.0f);
  StepSeconds(0.5);
  // In-cubic covers 0.5^3 = 0.125 of the way from 3 back to 2 in half the time.
  EXPECT_NEAR(Scale(), 3.0f - 0.125f, 0.02f);
  StepSeconds(0.55);
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(ChangeScaleTest, ANewScaleTweenStopsThePreviousOne) {
  ChangeScale& change = Add(glm::vec3(1.0f));
  change.ContinuousChangeOfSize = false;
  Step();
  engine::TweenHandle first = change.ScaleIn(glm::vec3(4.0f), 1.0f, engine::Ease::Linear, 0.0f);
  StepSeconds(0.5);
  // The first tween is only half done. Left running, it would go on pulling the scale towards 4
  // against the way back to 1.
  change.ScaleToOriginalSize();
  EXPECT_FALSE(first.IsActive());
  StepSeconds(0.55);
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace game
