#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_raycast.h"
#include "ui_test_fixture.h"

namespace {

using ui_testing::RectLayout;
using ui_testing::UiTest;

const glm::vec2 kOutside{10, 10};

// A canvas with an event system and a 200x100 button in the middle of the screen.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    canvas_ = &MakeCanvas();
    Engine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::Image& image = MakeImage("Play", *canvas_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    button_ = image.Owner().AddComponent<engine::Button>();
    button_->onClick.Subscribe([this] { ++clicks_; });
  }

  void Tap(glm::vec2 at) {
    Engine().GetInput().PressFinger(0, at);
    Step();
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }

  engine::SceneObject* canvas_ = nullptr;
  engine::Button* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItOnce) {
  const std::optional<glm::vec2> centre = engine::ScreenCentreOf(*engine::FindInterfaceObject("Play"));
  ASSERT_TRUE(centre.has_value());
  Tap(*centre);
  EXPECT_EQ(clicks_, 1);
  Step(5);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, APressAndReleaseWithinOneFrameStillClicks) {
  Engine().GetInput().PressFinger(0, {960, 540});
  Engine().GetInput().ReleaseFinger(0);
  Step(3);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, OnlyAFingerThatGoesDownAndUpOnTheButtonClicksIt) {
  engine::Input& input = Engine().GetInput();
  // Pressed on the button, slid off and lifted outside.
  input.PressFinger(0, {960, 540});
  Step();
  input.MoveFinger(0, kOutside);
  Step();
  input.ReleaseFinger(0);
  Step();
  // Pressed outside, slid onto the button and lifted there.
  input.PressFinger(0, kOutside);
  Step();
  input.MoveFinger(0, {960, 540});
  Step();
  input.ReleaseFinger(0);
  Step();
  // Cancelled over the button.
  input.PressFinger(0, {960, 540});
  Step();
  input.CancelFinger(0);
  Step(2);
  EXPECT_EQ(clicks_, 0);

  // Slid off and back on before the lift still clicks.
  input.PressFinger(0, {960, 540});
  Step();
  input.MoveFinger(0, kOutside);
  Step();
  input.MoveFinger(0, {1000, 560});
  Step();
  input.ReleaseFinger(0);
  Step();
  EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresTaps) {
  button_->interactable = false;
  Tap({960, 540});
  button_->Click();
  EXPECT_EQ(clicks_, 0);

  // Made interactable between press and lift, the press it refused stays refused.
  Engine().GetInput().PressFinger(0, {960, 540});
  Step();
  button_->interactable = true;
  Engine().GetInput().ReleaseFinger(0);
  Step();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(EventSystemTest, AnImageInsideTheButtonPassesTheTapToIt) {
  MakeImage("icon", button_->Owner(), {{0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {0, 0}});
  Tap({870, 540});
  EXPECT_EQ(clicks_, 1);

  // An image drawn over the button takes the tap for itself.
  MakeImage("cover", *canvas_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
  Tap({960, 540});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(EventSystemTest, TwoFingersPressTheirOwnControls) {
  engine::Button& other = *MakeImage("Other", *canvas_, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}})
                               .Owner()
                               .AddComponent<engine::Button>();
  int otherClicks = 0;
  other.onClick.Subscribe([&] { ++otherClicks; });
  engine::Input& input = Engine().GetInput();
  input.PressFinger(0, {960, 540});
  input.PressFinger(1, {50, 50});
  Step();
  input.ReleaseFinger(1);
  Step();
  input.MoveFinger(0, {50, 50});  // finger 0 is lifted over the other button, which it never pressed
  input.ReleaseFinger(0);
  Step();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(EventSystemTest, DraggingOnASliderSetsItsValueFromTheFinger) {
  engine::RectTransform& track = MakeRect("Sensitivity", *canvas_, {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100}});
  engine::Slider& slider = *track.Owner().AddComponent<engine::Slider>();
  track.Owner().AddComponent<engine::Image>();
  engine::RectTransform& fill = MakeRect("Fill", track.Owner(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  slider.fillRect = &fill;
  slider.SetMaxValue(10.0f);
  slider.SetWholeNumbers(true);
  std::vector<float> announced;
  slider.onValueChanged.Subscribe([&](const float& value) { announced.push_back(value); });

  engine::Input& input = Engine().GetInput();
  input.PressFinger(0, {200, 120});  // a quarter across: 2.5, rounded to even
  Step();
  input.MoveFinger(0, {390, 115});
  Step();
  input.MoveFinger(0, {900, 400});  // far past the end
  Step();
  input.MoveFinger(0, {950, 400});  // still at the maximum: nothing to announce
  Step();
  input.ReleaseFinger(0);
  Step();
  EXPECT_EQ(announced, (std::vector<float>{2.0f, 7.0f, 10.0f}));
  EXPECT_EQ(slider.Value(), 10.0f);
  EXPECT_EQ(fill.anchorMax.x, 1.0f);
}

}  // namespace
