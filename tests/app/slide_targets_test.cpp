/*
 * Checks that a script's slide action finds a slider by name, presses where its handle is and
 * drags it to a share of its track. SetUp lays the canvas out once, so the finders have real
 * rectangles to read. Some tests call the two finders directly; the others go through Play, which
 * gives them to a script player and lets the event system move the slider. The expected points and
 * values follow from the geometry in SetUp.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/input_script.h"
#include "app/slide_targets.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_fixture.h"

namespace {

using ui_testing::UiTest;

// A canvas with an event system and a 400x40 slider over 10..20 in whole numbers from (100, 100), its handle at
// the start value 12, and a plain image beside it.
class SlideTargetsTest : public UiTest {
 protected:
  void SetUp() override {
    engine::SceneObject& canvas = MakeCanvas();
    Engine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::RectTransform& track = MakeRect("Sensitivity", canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100}});
    track.Owner().AddComponent<engine::Image>();
    slider_ = track.Owner().AddComponent<engine::Slider>();
    engine::RectTransform& handle = MakeRect("Handle", track.Owner(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {0, 0}});
    handle.Owner().AddComponent<engine::Image>();
    slider_->handleRect = &handle;
    // The maximum goes first, so that the minimum of 10 already has 20 above it; the value comes
    // last, once range and rounding stand.
    slider_->SetMaxValue(20.0f);
    slider_->SetMinValue(10.0f);
    slider_->SetWholeNumbers(true);
    slider_->SetValueWithoutNotify(12.0f);
    MakeImage("Label", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 40}, {600, 100}});
    Step();  // lays the canvas out
  }

  // Plays the script with the real finders, one frame per 1/60 s, until it has finished; its error, if any.
  std::string Play(const char* script) {
    auto parsed = app::ParseInputScript(script);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    // The stubs stand in for lookups these scripts do not use; only the last two callbacks, for
    // slides, are real.
    app::ScriptPlayer player(
        std::move(parsed.actions), Engine().GetInput(), [](const std::string&) { return std::nullopt; },
        [](const app::AimTargetName&) { return app::ScriptPlayer::AimTarget{}; },
        [](const engine::SceneObject&) { return glm::vec2(0.0f); }, {}, app::FindSlideTarget, app::SliderTrackPoint);
    // Each call starts its clock at 0, so a script line for second 1 comes due at frame 60, and
    // the limit is two seconds. An error returns at once and skips the check that the script
    // finished.
    for (int frame = 0; frame < 120 && !player.Finished(); ++frame) {
      if (player.Apply(frame / 60.0) == app::ScriptPlayer::Outcome::Error) return player.Error();
      Step();
    }
    EXPECT_TRUE(player.Finished());
    return {};
  }

  engine::Slider* slider_ = nullptr;
};

TEST_F(SlideTargetsTest, TheTargetIsTheSliderWithItsHandlesCentreAndTheTrackSpansItsRectangle) {
  const app::ScriptPlayer::SlideTarget found = app::FindSlideTarget("Sensitivity");
  ASSERT_EQ(found.slider.Get(), &slider_->Owner()) << found.problem;
  // The value 12 lies (12 - 10) / (20 - 10) = 0.2 along the track: 100 + 0.2 * 400 = 180, and half
  // the height of 40 gives y = 120.
  EXPECT_EQ(found.handle, glm::vec2(180, 120)) << "a fifth across, where the value 12 shows";
  EXPECT_EQ(app::SliderTrackPoint(slider_->Owner(), 0.0), glm::vec2(100, 120));
  EXPECT_EQ(app::SliderTrackPoint(slider_->Owner(), 0.75), glm::vec2(400, 120));
  EXPECT_EQ(app::SliderTrackPoint(*Engine().FindObject("Label"), 0.5), std::nullopt);
}

TEST_F(SlideTargetsTest, WithoutAHandleTheFingerGoesDownWhereTheValueShows) {
  // With the handle inactive the point has to come from the value, which gives the same place.
  slider_->handleRect.Get()->Owner().SetActive(false);
  EXPECT_EQ(app::FindSlideTarget("Sensitivity").handle, glm::vec2(180, 120));
}

TEST_F(SlideTargetsTest, ASlideDragsTheSliderToTheValueThroughTheEventSystem) {
  std::vector<float> announced;
  slider_->onValueChanged.Subscribe([&](const float& value) { announced.push_back(value); });
  EXPECT_EQ(Play("0 slide Sensitivity 0.5\n"), "");
  EXPECT_EQ(slider_->Value(), 15.0f);
  ASSERT_FALSE(announced.empty());
  // Half of 10..20 is 15, and the rounding shows on the way: the first notice is already 13, not a
  // fraction above 12.
  EXPECT_EQ(announced.front(), 13.0f) << "whole numbers on the way, from the first move";
  EXPECT_EQ(announced.back(), 15.0f);
  EXPECT_EQ(Play("0 slide Sensitivity 0\n"), "");
  EXPECT_EQ(slider_->Value(), 10.0f) << "the very start of the track is the minimum";
  EXPECT_EQ(Play("0 slide Sensitivity 1\n"), "");
  EXPECT_EQ(slider_->Value(), 20.0f);
}

TEST_F(SlideTargetsTest, ASlideOfAnythingButAnActiveSliderEndsTheRunNamingIt) {
  engine::SceneObject* label = Engine().FindObject("Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(Play("1 slide Label 0.5\n"), "script line 1: interface object 'Label' is not a slider");
  EXPECT_EQ(Play("1 slide Volume 0.5\n"), "script line 1: no active interface object named 'Volume'");
  slider_->Owner().SetActive(false);
  EXPECT_EQ(Play("# off\n1 slide Sensitivity 0.5\n"), "script line 2: no active interface object named 'Sensitivity'");
  EXPECT_EQ(slider_->Value(), 12.0f);
}

}  // namespace
