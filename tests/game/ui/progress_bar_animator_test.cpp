/*
 * Checks that a percentage from 0 to 100 picks one of two bar images, fills it to a hundredth of
 * that number and sets a matching caption. The fixture wires the bar to a caption and two images
 * on child objects, and the test calls the fill method directly, with no frame in between.
 */
#include "game/ui/progress_bar_animator.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class ProgressBarAnimatorTest : public testing_support::EngineTest {
 protected:
  ProgressBarAnimatorTest() {
    engine::SceneObject& object = Engine().CreateObject("Bar");
    bar = object.AddComponent<ProgressBarAnimator>();
    bar->AccompanyingDesignation =
        Engine().CreateObject("Caption", &object.GetTransform()).AddComponent<engine::Text>();
    bar->СompletionLow = Engine().CreateObject("Low", &object.GetTransform()).AddComponent<engine::Image>();
    bar->СompletionHigh = Engine().CreateObject("High", &object.GetTransform()).AddComponent<engine::Image>();
  }

  ProgressBarAnimator* bar = nullptr;
};

TEST_F(ProgressBarAnimatorTest, TheBarAndCaptionFollowTheHighAccuracyThreshold) {
  struct Case {
    int percent;
    bool high;
    float fill;
    std::string caption;
  };
  // 87 and 88 sit on either side of the threshold: 87 fills the low image to 0.87, 88 switches to
  // the high one at 0.88. Going upwards also proves that the low image is hidden again.
  for (const Case& c : {Case{0, false, 0.0f, "middle accuracy"}, Case{87, false, 0.87f, "middle accuracy"},
                        Case{88, true, 0.88f, "high accuracy"}, Case{100, true, 1.0f, "high accuracy"}}) {
    SCOPED_TRACE(c.percent);
    bar->FillInProgressbarRelativeToPercentage(c.percent);

    engine::Image& shown = c.high ? *bar->СompletionHigh : *bar->СompletionLow;
    engine::Image& hidden = c.high ? *bar->СompletionLow : *bar->СompletionHigh;
    EXPECT_TRUE(shown.Owner().ActiveSelf());
    EXPECT_FALSE(hidden.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(shown.FillAmount(), c.fill);
    EXPECT_EQ(bar->AccompanyingDesignation->GetText(), c.caption);
  }
}

}  // namespace
}  // namespace game
