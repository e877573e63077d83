/*
 * Checks a slider set directly from code: what value each write leaves, and which writes are
 * announced to subscribers.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "ui_test_fixture.h"

namespace {

using ui_testing::UiTest;

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    slider_ = Engine().CreateObject("slider").AddComponent<engine::Slider>();
    // The range and the start value are set before subscribing, so announced_ is still empty when
    // a test begins.
    slider_->SetMinValue(0.2f);
    slider_->SetMaxValue(1.0f);
    slider_->SetValueWithoutNotify(0.5f);
    slider_->onValueChanged.Subscribe([this](const float& value) { announced_.push_back(value); });
  }

  engine::Slider* slider_ = nullptr;
  std::vector<float> announced_;
};

TEST_F(SliderTest, SettingTheValueAnnouncesTheClampedValueWhenItChanges) {
  slider_->SetValue(0.75f);
  slider_->SetValue(0.75f);  // unchanged
  slider_->SetValue(3.0f);
  slider_->SetValue(2.0f);  // clamps to the same maximum
  slider_->SetValue(-1.0f);
  slider_->SetValue(NAN);  // ignored
  EXPECT_EQ(announced_, (std::vector<float>{0.75f, 1.0f, 0.2f}));
  EXPECT_EQ(slider_->Value(), 0.2f);

  slider_->SetValueWithoutNotify(0.6f);
  EXPECT_EQ(slider_->Value(), 0.6f);
  EXPECT_EQ(announced_.size(), 3u);
}

TEST_F(SliderTest, NewBoundsAndWholeNumbersPullTheValueIn) {
  slider_->SetMaxValue(0.4f);
  EXPECT_EQ(slider_->Value(), 0.4f);
  slider_->SetMinValue(2.0f);  // bounds the wrong way round still hold the value between them
  slider_->SetMaxValue(8.0f);
  slider_->SetValue(4.5f);
  slider_->SetWholeNumbers(true);  // halves go to the even neighbour
  // Moving a bound announces the value it pushes: 0.5 drops to 0.4, then rises to 2 with the new
  // minimum. Rounding turns 4.5 into 4, and (4 - 2) / (8 - 2) is a third.
  EXPECT_EQ(announced_, (std::vector<float>{0.4f, 2.0f, 4.5f, 4.0f}));
  EXPECT_NEAR(slider_->NormalizedValue(), 2.0f / 6.0f, 1e-6f);
}

}  // namespace
