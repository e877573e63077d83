/*
 * Times the reload indicator, which is run by two routines: the character's routine shows and
 * hides it, while the fill of its bar runs on the GUI.
 */
#include <gtest/gtest.h>

#include "game/ui/gui_controller.h"
#include "game/ui/ui_animation_controller.h"
#include "support/character_scene.h"

namespace game {
namespace {

class ReloadIndicatorTest : public testing_support::CharacterTest {};

TEST_F(ReloadIndicatorTest, TheIndicatorIsShownWhileItsBarFillsLinearlyForTwoSeconds) {
  Build();
  Gui().ReloadingInformation->SetActive(false);

  Character().StartRoutine(Gui().ShowProgressOfReloadWeapon());
  EXPECT_TRUE(Gui().ReloadingInformation->ActiveSelf());
  EXPECT_EQ(Gui().ReloadingProgressbar->FillAmount(), 0.0f) << "emptied first";

  // The fill is linear over 2 s, so 0.5 s gives 0.5 / 2 = 0.25.
  StepSeconds(0.5);
  EXPECT_NEAR(Gui().ReloadingProgressbar->FillAmount(), 0.25f, 0.02f);
  StepSeconds(1.0);
  EXPECT_NEAR(Gui().ReloadingProgressbar->FillAmount(), 0.75f, 0.02f);
  // This brings the total to 1.95 s, just short of the end; the next 0.1 s crosses it.
  StepSeconds(0.45);
  EXPECT_TRUE(Gui().ReloadingInformation->ActiveSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(Gui().ReloadingInformation->ActiveSelf());
  EXPECT_EQ(Gui().ReloadingProgressbar->FillAmount(), 1.0f);
}

TEST_F(ReloadIndicatorTest, TheFillRunsOnTheGuiAndOutlivesTheCharacterThatShowsIt) {
  Build();
  Character().StartRoutine(Gui().ShowProgressOfReloadWeapon());
  StepSeconds(0.5);
  Character().Owner().SetActive(false);

  // With the 0.5 s before, 2.1 s have passed, enough for the fill to finish on its own.
  StepSeconds(1.6);
  EXPECT_EQ(Gui().ReloadingProgressbar->FillAmount(), 1.0f);
  EXPECT_TRUE(Gui().ReloadingInformation->ActiveSelf()) << "hiding it was the character's routine's step";
}

TEST_F(ReloadIndicatorTest, FillingAFullImageStillTakesTheWholeTime) {
  Build();
  engine::Image& bar = *Gui().ReloadingProgressbar;
  ASSERT_EQ(bar.FillAmount(), 1.0f);
  bool ended = false;
  // The coroutine uses the lambda's captures after it is suspended, so the lambda has to stay a
  // named local that outlives the routine.
  auto fill = [&]() -> engine::Routine {
    co_await loaderScene.animations->SmoothIncreaseFillAmountInImage(bar, 1.0f);
    ended = true;
  };
  Gui().StartRoutine(fill());
  // 0.95 s and then 1.05 s enclose the one second asked for, although the amount has no distance
  // to cover.
  StepSeconds(0.95);
  EXPECT_FALSE(ended);
  StepSeconds(0.1);
  EXPECT_TRUE(ended);
  EXPECT_EQ(bar.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace game
