/*
 * Checks how the render quality is chosen, stored and lowered by itself on a slow device. The
 * fixture swaps the process's settings store for an empty one in memory, and both the choosing
 * function and the automatic quality work on that store. The automatic tests reuse the fixture and
 * feed made-up frame times to a renderer that merely remembers its quality.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/automatic_quality.h"
#include "app/render_quality_setting.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace {

using engine::RenderQuality;

class RenderQualitySettingTest : public ::testing::Test {
 protected:
  // SetCurrent hands back the store it replaces. The destructor passes that one in again, so no
  // test sees the settings of another or touches a file.
  RenderQualitySettingTest()
      : previous_(engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(engine::SettingsStore::kInMemoryPath))) {}
  ~RenderQualitySettingTest() override { engine::SettingsStore::SetCurrent(std::move(previous_)); }

  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

  engine::LogCapture quiet_;
  std::unique_ptr<engine::SettingsStore> previous_;
};

TEST_F(RenderQualitySettingTest, HighUntilChosenThenWhatWasChosenAndKept) {
  EXPECT_EQ(app::ChooseRenderQuality(std::nullopt, true), RenderQuality::High);
  EXPECT_FALSE(Store().HasKey(app::kQualityKey)) << "nothing chosen, nothing stored: the probe may still decide";

  EXPECT_EQ(app::ChooseRenderQuality(RenderQuality::Low, true), RenderQuality::Low);
  // The stored number is 1 for Low and 0 for High, as the checks further down show.
  EXPECT_EQ(Store().GetInt(app::kQualityKey), 1);
  EXPECT_EQ(app::ChooseRenderQuality(std::nullopt, true), RenderQuality::Low) << "a later run keeps it";

  EXPECT_EQ(app::ChooseRenderQuality(RenderQuality::High, true), RenderQuality::High);
  EXPECT_EQ(Store().GetInt(app::kQualityKey), 0);
  EXPECT_EQ(app::ChooseRenderQuality(std::nullopt, true), RenderQuality::High);
}

TEST_F(RenderQualitySettingTest, ARunThatIsNotPlayUsesTheChoiceWithoutKeepingIt) {
  // Low is stored and High asked for, so the two answers tell the choice of the run from the kept
  // one: High is used, the store still holds 1, and the next call without a choice gives Low.
  app::StoreRenderQuality(RenderQuality::Low);
  EXPECT_EQ(app::ChooseRenderQuality(RenderQuality::High, false), RenderQuality::High);
  EXPECT_EQ(Store().GetInt(app::kQualityKey), 1);
  EXPECT_EQ(app::ChooseRenderQuality(std::nullopt, false), RenderQuality::Low);
}

TEST_F(RenderQualitySettingTest, AValueTheGameNeverWritesReadsAsHigh) {
  // One value below the two known numbers and two above them.
  for (int value : {-1, 2, 7}) {
    Store().SetInt(app::kQualityKey, value);
    EXPECT_EQ(app::ChooseRenderQuality(std::nullopt, true), RenderQuality::High) << value;
  }
}

}  // namespace

namespace {

// Keeps the last quality it was given and draws nothing, so the tests need no graphics driver.
class FakeRenderer final : public engine::Renderer {
 public:
  void Render(const engine::Engine&) override {}
  void SetQuality(RenderQuality quality) override { quality_ = quality; }
  RenderQuality Quality() const override { return quality_; }
  engine::RenderStats LastFrameStats() const override { return {}; }

 private:
  RenderQuality quality_ = RenderQuality::High;
};

class AutomaticQualityTest : public RenderQualitySettingTest {
 protected:
  // Frames of `seconds` shown while loading (no scene yet), then `frames` after the first scene.
  void Play(app::AutomaticQuality& automatic, double seconds, int frames) {
    // Half a second a frame would count as very slow. The fast run below still ends at High, which
    // shows that these frames are left out of the measurement.
    for (int i = 0; i < 500; ++i) automatic.FrameShown(0.5, false, renderer_);
    for (int i = 0; i < frames; ++i) automatic.FrameShown(seconds, true, renderer_);
  }
  FakeRenderer renderer_;
};

TEST_F(AutomaticQualityTest, SlowFirstSecondsLowerTheQualityAndKeepItButOnlyOnceTheLastMeasuredFrameIsShown) {
  app::AutomaticQuality automatic(false);
  // After kLastFrame frames of the scene nothing is decided yet; the single frame shown after them
  // brings the decision, the stored 1 and one log entry.
  Play(automatic, 1.0 / 30.0, app::FrameRateProbe::kLastFrame);
  EXPECT_EQ(renderer_.Quality(), RenderQuality::High) << "still measuring, and slow loading frames never count";
  EXPECT_FALSE(Store().HasKey(app::kQualityKey));
  automatic.FrameShown(1.0 / 30.0, true, renderer_);
  EXPECT_EQ(renderer_.Quality(), RenderQuality::Low);
  EXPECT_EQ(Store().GetInt(app::kQualityKey), 1);
  ASSERT_EQ(quiet_.Entries(engine::LogLevel::Info).size(), 1u);
}

TEST_F(AutomaticQualityTest, FastFirstSecondsOrAChoiceAlreadyMadeLeaveEverythingAsItIs) {
  app::AutomaticQuality fast(false);
  Play(fast, 1.0 / 60.0, 400);
  EXPECT_EQ(renderer_.Quality(), RenderQuality::High);
  EXPECT_FALSE(Store().HasKey(app::kQualityKey)) << "a fast device is asked again next time";

  // Frames of 1/20 s are slower than the 1/30 s that lowers the quality above, and the store is
  // still empty, so here the constructor's true alone keeps High.
  app::AutomaticQuality asked(true);
  Play(asked, 1.0 / 20.0, 400);
  EXPECT_EQ(renderer_.Quality(), RenderQuality::High) << "--quality high stands";

  app::StoreRenderQuality(RenderQuality::High);
  // This time the constructor gets false, and the stored 0 is what holds the quality.
  app::AutomaticQuality stored(false);
  Play(stored, 1.0 / 20.0, 400);
  EXPECT_EQ(renderer_.Quality(), RenderQuality::High) << "a stored choice stands";
  EXPECT_EQ(Store().GetInt(app::kQualityKey), 0);
}

}  // namespace
