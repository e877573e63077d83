/*
 * Steps a loader scene's animation controller frame by frame and checks what reaches the GUI
 * objects and the engine: positions, scales, alphas and the time scale. The fixture builds the
 * scene and records the flash and label events, so a test can compare what was announced with what
 * was drawn. Every test runs a first frame before it triggers anything, and the settings tests
 * then put the layer away so that an opening starts from rest. Durations are game time while the
 * stepping is in real time, hence the factor of ten in the slow-motion tests.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/settings_store.h"
#include "game/ui/gui_controller.h"
#include "game/ui/ui_animation_controller.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class UIAnimationControllerTest : public testing_support::QuietEngineTest {
 protected:
  UIAnimationControllerTest() {
    loaderScene = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    // Counted because alpha alone cannot tell a second flash from a longer first one.
    Animations().RedFlashStarted.Subscribe([this] { ++flashes; });
    Animations().AnimatedLabelShown.Subscribe([this](const std::string& text) { labels.push_back(text); });
  }

  GuiController& Gui() { return *loaderScene.gui; }
  UIAnimationController& Animations() { return *loaderScene.animations; }
  // Real time keeps its pace in slow motion, so a measured span grows by the inverse of the time
  // scale.
  double Now() { return Engine().Clock().realTime; }

  // The resting places are read at the controller's first frame.
  void FirstFrame() { Step(); }
  // As after the settings layer was last closed: its controls put away, its background faded out.
  void SettingsPutAway() {
    Gui().SetCurrentActiveUILayer(GuiControllerExtension::UILayers::MainLayer);
    // A tenth over one second, so that a one-second fade has ended before a test goes on.
    StepSeconds(1.1);
  }

  testing_support::LoaderScene loaderScene;
  int flashes = 0;
  std::vector<std::string> labels;
};

// --- The settings layer's slide-in -------------------------------------------------------------------------

// When one control of the layer starts and ends its slide, in seconds of game time from the opening.
struct SlideTimes {
  const char* control;
  // At normal speed; the test multiplies both times by ten for slow motion.
  double starts;
  double ends;
};

// The opening's timeline: buttons one after another in half a second each, captions beside them in 0.3 s each,
// the reset pair only once the buttons have ended.
constexpr std::array<SlideTimes, 10> kTimeline{{
    {"ResumeButton", 0.0, 0.5},
    {"SoundButton", 0.5, 1.0},
    {"VibrationButton", 1.0, 1.5},
    {"AutoSightButton", 1.5, 2.0},
    {"ResetLevelsButton", 2.0, 2.5},
    {"ResumeButtonInformation", 0.0, 0.3},
    {"SoundButtonInformation", 0.3, 0.6},
    {"VibrationButtonInformation", 0.6, 0.9},
    {"AutoSightButtonInformation", 0.9, 1.2},
    {"ResetLevelsButtonInformation", 2.5, 2.8},
}};

// One way of opening the layer. The name becomes the end of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Opening {
  const char* name;
  // Two are needed before the reset button and its caption take part.
  int completedLevels;
  bool slowMotion;
};

// Records for ten controls when they appear and when they reach their resting place, by looking at
// them after the opening call and again after each frame.
class SlideInTest : public UIAnimationControllerTest, public ::testing::WithParamInterface<Opening> {
 protected:
  // A control as its slide saw it: where it was when it became active and when it came to rest.
  struct Observed {
    engine::SceneObject* object;
    // Set by the constructor, and the place against which the end of the slide is measured.
    glm::vec3 rest;
    // Real seconds from the opening to the first look that found the control active; empty if none
    // did.
    std::optional<double> started;
    std::optional<glm::vec3> startedAt;
    // Real seconds from the opening to the first look that found the active control at rest; later
    // looks leave it alone.
    std::optional<double> ended;
  };

  SlideInTest() {
    // The base fixture has built the scene by now, but its first frame has not run yet.
    engine::SettingsStore::Current().SetInt("TotalCompletedLevels", GetParam().completedLevels);
    // In the order of kTimeline, because the test pairs the two by index. The five buttons come
    // first and their captions after them, which the tests on i below rely on.
    const std::array<engine::SceneObject*, 10> objects{
        &Gui().ResumeButton->Owner(),           &Gui().SoundButton->Owner(),
        &Gui().VibrationButton->Owner(),        &Gui().AutoSightButton->Owner(),
        &Gui().ResetLevelsButton->Owner(),      &Gui().ResumeButtonInformation->Owner(),
        &Gui().SoundButtonInformation->Owner(), &Gui().VibrationButtonInformation->Owner(),
        &Gui().AutoSightButtonInformation->Owner(), &Gui().ResetLevelsButtonInformation->Owner()};
    // Buttons in a column at x 300, captions at x 600, each a row lower than the one before.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const float row = static_cast<float>(i % 5);
      // For i = 7, the vibration caption, the row is 2, so it rests at x 600 and y 500 - 200 + 20
      // = 320.
      const glm::vec3 rest(i < 5 ? 300.0f : 600.0f, 500.0f - 100.0f * row + (i < 5 ? 0.0f : 20.0f), 0.0f);
      objects[i]->GetTransform().SetPosition(rest);
      observed.push_back({objects[i], rest, {}, {}, {}});
    }
    // The positions above have to be set before this frame, in which the controller takes them as
    // the resting places.
    FirstFrame();
    SettingsPutAway();
  }

  // Opens the layer and watches every control for `seconds` of real time.
  void OpenAndWatch(double seconds) {
    const double opened = Now();
    Gui().ShowSettingsLayer();
    // Looking before a step catches controls activated by the call itself, at time 0 and still at
    // their starting point.
    Look(opened);
    const double end = opened + seconds;
    while (Now() < end) {
      Step();
      Look(opened);
    }
  }

  void Look(double opened) {
    for (Observed& control : observed) {
      // A hidden control may sit at its resting place already; without this check it would count
      // as having ended its slide.
      if (!control.object->ActiveSelf()) continue;
      const glm::vec3 position = control.object->GetTransform().Position();
      if (!control.started) {
        control.started = Now() - opened;
        control.startedAt = position;
      }
      // Within a thousandth of a unit counts as arrived. The first such look is kept.
      if (!control.ended && glm::distance(position, control.rest) < 1e-3f) control.ended = Now() - opened;
    }
  }

  std::vector<Observed> observed;
};

TEST_P(SlideInTest, EachControlSlidesInFromTheLeftInItsTurn) {
  // Slow motion runs at a tenth of normal speed, so 0.5 s of slide takes 5 s of real time.
  const double stretch = GetParam().slowMotion ? 10.0 : 1.0;
  if (GetParam().slowMotion) {
    // Ten seconds of game time are a hundred real ones, well beyond the thirty watched below, so
    // normal speed does not return during the slides.
    Animations().SlowMotionEffect(10.0f, 0.0f);
    // Lets the slow motion take hold before the opening is timed.
    Step();
  }
  // The last slide ends at 2.8 s, which leaves 0.2 s of game time to spare.
  OpenAndWatch(3.0 * stretch);

  // Each hand-off of the chain may add a frame.
  const double tolerance = 6 * kFrame;
  const bool resetAllowed = GetParam().completedLevels >= 2;
  for (std::size_t i = 0; i < kTimeline.size(); ++i) {
    const SlideTimes& expected = kTimeline[i];
    const Observed& control = observed[i];
    SCOPED_TRACE(expected.control);
    // Guards the pairing by index: a reordered list would otherwise compare a control with another
    // one's times.
    EXPECT_EQ(control.object->Name(), expected.control);
    // The prefix covers both the button and its caption.
    if (!resetAllowed && control.object->Name().starts_with("ResetLevels")) {
      EXPECT_FALSE(control.started.has_value()) << "the reset control needs two completed levels";
      continue;
    }
    // Stops the test here, since the optionals are dereferenced below.
    ASSERT_TRUE(control.started.has_value());
    ASSERT_TRUE(control.ended.has_value());
    // The reset caption is due at 2.5 s, or 25 s in slow motion. The tolerance is not stretched,
    // because a hand-off costs real frames.
    EXPECT_NEAR(*control.started, expected.starts * stretch, tolerance);
    EXPECT_NEAR(*control.ended, expected.ends * stretch, tolerance);
    // From x = -185 at the height of the resume control of its kind (buttons 500, captions 520).
    EXPECT_NEAR(control.startedAt->x, -185.0f, 1.0f);
    // The sound button, for example, rests at y 400 but starts at 500, so it descends while it
    // slides.
    EXPECT_NEAR(control.startedAt->y, i < 5 ? 500.0f : 520.0f, 0.5f);
  }
  EXPECT_NEAR(Gui().BackgroundImage->color.a, 0.8f, 1e-4f) << "the background fades in beside the slides";
}

// One completed level is just below the reset controls' threshold and two are exactly on it.
INSTANTIATE_TEST_SUITE_P(Openings, SlideInTest,
                         ::testing::Values(Opening{"OneCompletedLevel", 1, false},
                                           Opening{"TwoCompletedLevels", 2, false},
                                           Opening{"TwoCompletedLevelsInSlowMotion", 2, true}),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

TEST_F(UIAnimationControllerTest, TheBackgroundReachesItsAlphaInOneSecond) {
  FirstFrame();
  SettingsPutAway();
  Gui().ShowSettingsLayer();
  StepSeconds(0.5);
  EXPECT_NEAR(Gui().BackgroundImage->color.a, 0.4f, 0.02f) << "linear";
  // 1.05 s in total, just past the end; the exact comparison then needs the end value itself, not
  // one close to it.
  StepSeconds(0.55);
  EXPECT_EQ(Gui().BackgroundImage->color.a, 0.8f);
}

// --- The prompts' pulse ------------------------------------------------------------------------------------

TEST_F(UIAnimationControllerTest, TheRoundsPromptPulsesFromTheFirstFrameEvenWhileHidden) {
  engine::Transform& prompt = Gui().TextAboutBeginningOfRound->Owner().GetTransform();
  // A scale other than one shows that the growth is relative: 1.5 times 2 gives the 3 expected
  // below.
  prompt.SetLocalScale(glm::vec3(2.0f));
  const float startX = prompt.Position().x;
  FirstFrame();
  // Hidden after the pulse has started, which has to go on regardless.
  Gui().TextAboutBeginningOfRound->Owner().SetActive(false);

  float largest = 0.0f;
  float smallestAfterGrowth = 10.0f;
  float shiftAfterGrowth = 0.0f;
  const double start = Now();
  // A cycle is a second of growth and a second of shrinking, so 2.4 s also reach into the next
  // growth.
  while (Now() < start + 2.4) {
    Step();
    const float scale = prompt.LocalScale().x;
    // The growth and its shift are over by 1.2 s and the next growth has not begun, so the last
    // value kept here is the shift of one growth.
    if (Now() < start + 1.2) {
      largest = std::max(largest, scale);
      shiftAfterGrowth = prompt.Position().x - startX;
    }
    if (Now() > start + 1.5) smallestAfterGrowth = std::min(smallestAfterGrowth, scale);
  }
  EXPECT_GE(largest, 3.0f - 1e-3f) << "1.5 times its scale, with an overshoot";
  EXPECT_NEAR(smallestAfterGrowth, 2.0f, 1e-3f) << "back to its first scale at the end of a cycle";
  EXPECT_NEAR(shiftAfterGrowth, 0.01f, 1e-4f) << "each growth creeps 0.01 along x";
  EXPECT_GT(prompt.Position().x - startX, 0.01f) << "and the next growth goes on from there";
}

// --- The floating label -------------------------------------------------------------------------------------

TEST_F(UIAnimationControllerTest, ALabelGrowsForTwoSecondsThenHidesAtItsOwnScale) {
  FirstFrame();
  engine::Transform& label = Gui().AnimationText->Owner().GetTransform();

  Animations().SetAnimateLabel("headshot!");
  EXPECT_TRUE(Gui().AnimationTextObject->ActiveSelf());
  EXPECT_EQ(Gui().AnimationText->GetText(), "headshot!");
  // Just short of the two seconds, so the label is still up and close to its full growth.
  StepSeconds(1.9);
  EXPECT_GT(label.LocalScale().x, 1.4f);
  EXPECT_TRUE(Gui().AnimationTextObject->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(Gui().AnimationTextObject->ActiveSelf());
  EXPECT_EQ(label.LocalScale(), glm::vec3(1.0f));
  EXPECT_THAT(labels, ElementsAre("headshot!"));
}

// A headshot that is also part of a multi-kill: the second label starts from the scale the first had grown to,
// the first's end hides the label under the second, and the second's end leaves that larger scale behind.
TEST_F(UIAnimationControllerTest, ASecondLabelDuringTheFirstKeepsTheScaleItFound) {
  FirstFrame();
  engine::Transform& label = Gui().AnimationText->Owner().GetTransform();
  Animations().SetAnimateLabel("headshot!");
  StepSeconds(0.5);
  const glm::vec3 grown = label.LocalScale();
  // Without visible growth by now, the comparisons with this scale below would prove nothing.
  ASSERT_GT(grown.x, 1.1f);

  Animations().SetAnimateLabel("multi kill!");
  EXPECT_EQ(Gui().AnimationText->GetText(), "multi kill!");
  // 2.1 s after the first label and 1.6 s after the second: the first has ended, the second has
  // 0.4 s to go.
  StepSeconds(1.6);
  EXPECT_FALSE(Gui().AnimationTextObject->ActiveSelf()) << "the first label's end hides the second";
  EXPECT_GT(label.LocalScale().x, grown.x) << "the second keeps growing";

  StepSeconds(0.5);
  EXPECT_FALSE(Gui().AnimationTextObject->ActiveSelf());
  EXPECT_EQ(label.LocalScale(), grown) << "the second restores the scale it found";
  EXPECT_THAT(labels, ElementsAre("headshot!", "multi kill!"));
}

// --- The red flash ------------------------------------------------------------------------------------------

TEST_F(UIAnimationControllerTest, AFlashGoesToItsAlphaInAQuarterSecondAndBackInATenth) {
  FirstFrame();
  Animations().RednessScreenEffect();
  EXPECT_EQ(flashes, 1);
  // Half of the quarter second, so half of the full alpha of 0.4.
  StepSeconds(0.125);
  EXPECT_NEAR(Gui().RednessScreen->color.a, 0.2f, 0.02f) << "linear";
  float strongest = 0.0f;
  const double start = Now();
  // Samples from 0.125 s to about 0.325 s, with the peak at 0.25 s in between.
  while (Now() < start + 0.2) {
    Step();
    strongest = std::max(strongest, Gui().RednessScreen->color.a);
  }
  EXPECT_NEAR(strongest, 0.4f, 1e-4f);
  StepSeconds(0.1);
  EXPECT_EQ(Gui().RednessScreen->color.a, 0.0f);
  EXPECT_EQ(Gui().RednessScreen->color.r, 1.0f) << "only the alpha is animated";
}

TEST_F(UIAnimationControllerTest, AHitDuringAFlashStartsASecondAndTheOverlayEndsTransparent) {
  FirstFrame();
  Animations().RednessScreenEffect();
  // Falls in the first flash's way back, which lasts from 0.25 s to 0.35 s.
  StepSeconds(0.3);
  Animations().RednessScreenEffect();
  EXPECT_EQ(flashes, 2);
  // The first flash would have been over for 0.15 s by now, so the remaining alpha belongs to the
  // second.
  StepSeconds(0.2);
  EXPECT_GT(Gui().RednessScreen->color.a, 0.0f) << "the second flash is still on";
  StepSeconds(0.3);
  EXPECT_EQ(Gui().RednessScreen->color.a, 0.0f);
}

// --- Slow motion --------------------------------------------------------------------------------------------

TEST_F(UIAnimationControllerTest, SlowMotionRunsAtATenthAfterItsDelayThenRestoresNormalSpeed) {
  FirstFrame();
  Animations().SlowMotionEffect(1.0f, 0.5f);
  StepSeconds(0.45);
  EXPECT_EQ(Engine().TimeScale(), 1.0f) << "not before its delay of game time";
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(Engine().TimeScale(), 0.1f);
  // The fixed step shrinks with the time scale: 0.002 s of game time at a tenth of the speed is
  // still 0.02 s of real time.
  EXPECT_FLOAT_EQ(Engine().FixedDeltaTime(), 0.002f);

  // About 10.35 s after the call; the slow motion began at 0.5 s and is due to end at 10.5 s.
  StepSeconds(9.8);
  EXPECT_FLOAT_EQ(Engine().TimeScale(), 0.1f) << "one second of game time lasts ten of real time";
  StepSeconds(0.3);
  EXPECT_EQ(Engine().TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Engine().FixedDeltaTime(), 0.02f);
}

TEST_F(UIAnimationControllerTest, InSlowMotionALabelAndAFlashLastTenTimesLonger) {
  FirstFrame();
  // Five seconds of game time last fifty real ones, longer than the whole test.
  Animations().SlowMotionEffect(5.0f, 0.0f);
  Step();
  Animations().SetAnimateLabel("boom!");
  Animations().RednessScreenEffect();

  StepSeconds(3.0);
  EXPECT_GT(Gui().RednessScreen->color.a, 0.0f) << "0.35 s of flash take 3.5 s";
  StepSeconds(1.0);
  EXPECT_EQ(Gui().RednessScreen->color.a, 0.0f);
  // 19 s in total, one short of the label's end; the next step goes to 20.5 s.
  StepSeconds(15.0);
  EXPECT_TRUE(Gui().AnimationTextObject->ActiveSelf()) << "2 s of growth take 20 s";
  StepSeconds(1.5);
  EXPECT_FALSE(Gui().AnimationTextObject->ActiveSelf());
}

}  // namespace
}  // namespace game
