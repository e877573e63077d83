/*
 * Checks a screen cover that fades a background image's alpha up and down. Three things happen on
 * a call and are tested apart: an event raised at once, a tween lasting the full Duration, and a
 * returned task that waits only the whole seconds of it. The fixture records each event with the
 * alpha at that moment, and the tests step the engine and compare alpha with the task's state.
 */
#include "game/camera/camera_fade_out.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class CameraFadeOutTest : public testing_support::EngineTest {
 protected:
  CameraFadeOutTest() {
    engine::SceneObject& object = Engine().CreateObject("CameraFadeOut");
    fade = object.AddComponent<CameraFadeOut>();
    background = Engine().CreateObject("Background", &object.GetTransform()).AddComponent<engine::Image>();
    // Three different colour values make a stray write to any channel but alpha show up.
    background->color = {0.2f, 0.3f, 0.4f, 0.0f};
    fade->Background = background;
    fade->SceneIsFadeInEvent.Subscribe([this] { events.push_back("in at " + Alpha()); });
    fade->SceneIsFadeOutEvent.Subscribe([this] { events.push_back("out at " + Alpha()); });
  }

  // Cuts instead of rounding: 0.299999 becomes "0.29".
  std::string Alpha() const { return std::to_string(background->color.a).substr(0, 4); }
  double Now() { return Engine().Clock().realTime; }

  // Steps until the task completes; the real time it took.
  double SecondsUntilDone(const engine::Task<>& task) {
    // Gives up after 10 s of real time, so a task that never ends fails the caller's bound instead
    // of hanging.
    const double start = Now();
    while (!task.IsDone() && Now() - start < 10.0) Step();
    return Now() - start;
  }

  CameraFadeOut* fade = nullptr;
  engine::Image* background = nullptr;
  std::vector<std::string> events;
};

TEST_F(CameraFadeOutTest, TheTaskWaitsWholeSecondsWhileTheTweenTakesTheFullDuration) {
  // The task waits one whole second of the 1.5; alpha is then about 1 / 1.5 = 0.67.
  fade->Duration = 1.5f;

  engine::Task<> cover = fade->FadeIn();
  EXPECT_NEAR(SecondsUntilDone(cover), 1.0, 2 * kFrame);
  EXPECT_GT(background->color.a, 0.6f);
  EXPECT_LT(background->color.a, 0.7f) << "the tween goes on after the task";

  StepSeconds(0.5 + kFrame);
  EXPECT_FLOAT_EQ(background->color.a, 1.0f);
  EXPECT_EQ(background->color.r, 0.2f) << "only alpha changes";
  EXPECT_EQ(background->color.b, 0.4f);
}

// Both durations hold no whole second, so the task ends within two frames. Only a duration of zero
// also sets the alpha within the call.
TEST_F(CameraFadeOutTest, DurationsUnderOneSecondCompleteWithoutARealWait) {
  for (const float duration : {0.0f, 0.5f}) {
    SCOPED_TRACE(duration);
    fade->Duration = duration;
    background->color.a = 0.0f;

    engine::Task<> cover = fade->FadeIn();
    if (duration == 0.0f) {
      EXPECT_FLOAT_EQ(background->color.a, 1.0f) << "no visible fade";
    }

    EXPECT_LE(SecondsUntilDone(cover), 2 * kFrame);
  }
}

TEST_F(CameraFadeOutTest, AFadeOutMidwayFallsFromTheAlphaReachedWhileTheFirstTaskKeepsItsOwnSleep) {
  engine::Task<> cover = fade->FadeIn();
  StepSeconds(0.3);
  const float reached = background->color.a;
  EXPECT_NEAR(reached, 0.3f, 0.03f);

  // Starts at 0.3 s. The cover's task still ends at 1 s and this one's at 1.3 s, so the check at
  // about 1.03 s finds the first done and the second waiting.
  engine::Task<> uncover = fade->FadeOut();
  EXPECT_THAT(events, ElementsAre("in at 0.00", "out at " + Alpha())) << "raised at the moment of the call";
  Step(2);
  EXPECT_LT(background->color.a, reached) << "the cover no longer rises";

  StepSeconds(0.7);
  EXPECT_TRUE(cover.IsDone()) << "one second after its own call";
  EXPECT_FALSE(uncover.IsDone());
  // About 0.73 s into a one-second fall from where the cover stopped.
  EXPECT_NEAR(background->color.a, reached * 0.27f, 0.02f);

  StepSeconds(0.3);
  EXPECT_TRUE(uncover.IsDone());
  EXPECT_FLOAT_EQ(background->color.a, 0.0f);
}

TEST_F(CameraFadeOutTest, AMissingBackgroundFaultsTheTaskAfterTheEvent) {
  fade->Background = nullptr;

  engine::Task<> cover = fade->FadeIn();

  // The event precedes the use of the background, and the failure is kept in the task: FadeIn()
  // itself returns normally and Result() throws.
  EXPECT_EQ(events.size(), 1u);
  ASSERT_TRUE(cover.IsFaulted());
  EXPECT_THROW(cover.Result(), std::logic_error);
}

}  // namespace
}  // namespace game
