/*
 * Loads small scenes from content files and checks that the widgets' fields, easing names and
 * listeners arrive as written. The fixture registers the widget, tween and game component types,
 * then Load steps the engine until the scene is in, and Find fetches a component by its object's
 * name. Scene 0 holds the working widgets, scene 1 a misspelt field that has to make the load
 * fail.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/tween/tween_registration.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "game/game_registration.h"
#include "game/ui/change_scale.h"
#include "game/ui/progress_bar_animator.h"
#include "game/ui/slider_animation.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// The small widgets as content files write them: field names in UTF-8 (two begin with a Cyrillic Es), easing
// curves by name, and the percentage reaching the accuracy bar through an authored listener.
class UiWidgetsContentTest : public testing_support::QuietEngineTest {
 protected:
  // The types have to be registered before a test loads a scene, since the files refer to them by
  // name.
  UiWidgetsContentTest() {
    engine::RegisterInterfaceWidgets(registry);
    engine::RegisterTweenTypes(registry);
    RegisterGameComponents(registry);
  }

  // Loading advances with the engine's frames, so waiting without stepping would not end. Returns
  // false when the load has finished but failed.
  bool Load(int buildIndex) {
    const auto load = scenes.LoadSceneAsync(buildIndex);
    while (!load->IsDone()) Step();
    return !load->Failed();
  }

  template <class T>
  T& Find(const char* object) {
    // Neither pointer is checked, so the object has to exist in the loaded scene and carry a T.
    return *Engine().FindObject(object)->GetComponent<T>();
  }

  // Declared in order of dependence: the library is built on the registry, and the scenes on the
  // library.
  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry, std::filesystem::path(RAILSHOT_TEST_DATA) / "game/ui"};
  engine::content::SceneLibrary scenes{Engine(), library};
};

TEST_F(UiWidgetsContentTest, TheAccuracyBarsImagesAreBoundByTheirCyrillicNames) {
  ASSERT_TRUE(Load(0));
  Step();  // first frames: the converter subscribes to its slider
  const ProgressBarAnimator& bar = Find<ProgressBarAnimator>("Bar");
  // The first letter is the Cyrillic one here too; a Latin C would be a different identifier and
  // would not compile. Both are asserted because they are dereferenced next.
  ASSERT_TRUE(bar.СompletionLow);
  ASSERT_TRUE(bar.СompletionHigh);
  EXPECT_EQ(bar.СompletionLow->Owner().Name(), "Low");
  EXPECT_EQ(bar.СompletionHigh->Owner().Name(), "High");

  // No step follows, so the path from the slider through the converter and the authored listener
  // to the bar has to run within this call.
  Find<engine::Slider>("Sensitivity").SetValue(0.9f);
  EXPECT_TRUE(bar.СompletionHigh->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(bar.СompletionHigh->FillAmount(), 0.9f);
  EXPECT_EQ(bar.AccompanyingDesignation->text, "high accuracy");
}

TEST_F(UiWidgetsContentTest, TheMoversAndPulsersFieldsNameTheirEasingCurves) {
  ASSERT_TRUE(Load(0));
  const SliderAnimation& mover = Find<SliderAnimation>("Mover");
  EXPECT_EQ(mover.MoveStyle, engine::Ease::InCubic);
  EXPECT_EQ(mover.MainDuration, 1.0f);
  EXPECT_EQ(mover.YAxisOffset, 10.0f);
  EXPECT_TRUE(mover.IsActive) << "left out: the default";
  const ChangeScale& pulser = Find<ChangeScale>("Pulser");
  EXPECT_EQ(pulser.ScaleBackEase, engine::Ease::OutBack);
  EXPECT_EQ(pulser.ScaleBackTime, 0.25f);
  EXPECT_EQ(pulser.ScaleMultiplier, 3);
}

TEST_F(UiWidgetsContentTest, AFieldNameWithALatinCIsReportedAsUnknown) {
  EXPECT_FALSE(Load(1));
  // One message has to contain both the field and the file, so that the author can find the
  // mistake.
  EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("CompletionLow"), HasSubstr("latin_field_name.json"))));
}

}  // namespace
}  // namespace game
