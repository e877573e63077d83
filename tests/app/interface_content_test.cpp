#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content_setup.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/loading/scene_library_loading.h"
#include "game/ui/gui_controller.h"
#include "support/shipped_content_test.h"

// The loader scene's interface as authored.
namespace {

class InterfaceContentTest : public testing_support::ShippedContentTest {
 protected:
  engine::SceneObject& LoadInterface() {
    auto load = scenes.LoadSceneAsync(0);
    while (!load->IsDone()) Step();
    EXPECT_FALSE(load->Failed());
    engine::SceneObject* interface = nullptr;
    for (engine::SceneObject* root : Engine().FindScene(0)->RootObjects()) {
      if (root->Name() == "Interface") interface = root;
    }
    EXPECT_NE(interface, nullptr);
    return *interface;
  }
};

void ShowAll(engine::Transform& transform) {
  transform.Owner().SetActive(true);
  for (engine::Transform* child : transform.Children()) ShowAll(*child);
}

TEST_F(InterfaceContentTest, EveryControlIsATapTargetAtLeast88PixelsHighAt1080p) {
  engine::SceneObject& interface = LoadInterface();
  ShowAll(interface.GetTransform());
  Step();
  const float scale = interface.GetComponent<engine::Canvas>()->ScaleFactor();

  std::vector<std::string> controls;
  for (engine::Button* button : interface.GetComponentsInChildren<engine::Button>(true)) {
    const float height = button->Owner().GetComponent<engine::RectTransform>()->WorldRect().Size().y / scale;
    controls.push_back(button->Owner().Name());
    EXPECT_GE(height, 88.0f) << button->Owner().Name();
  }
  EXPECT_THAT(controls, ::testing::IsSupersetOf({"SettingsButton", "GameplaySettingsButton", "ContinueButton",
                                                 "ResumeButton", "SoundButton", "VibrationButton",
                                                 "AutoSightButton", "ResetLevelsButton"}));
}

TEST_F(InterfaceContentTest, EveryObjectOfTheGuiControllerIsNamedAfterItsField) {
  LoadInterface();
  const game::GuiController& gui = *game::GuiController::Instance();
  // The references of the controller, each by the name of its object.
  const std::vector<std::pair<std::string, const engine::SceneObject*>> fields{
      {"MainLayer", gui.MainLayer.Get()},
      {"Information", &gui.Information->Owner()},
      {"SettingsLayer", gui.SettingsLayer.Get()},
      {"BackgroundImage", &gui.BackgroundImage->Owner()},
      {"ResumeButton", &gui.ResumeButton->Owner()},
      {"SoundButton", &gui.SoundButton->Owner()},
      {"VibrationButton", &gui.VibrationButton->Owner()},
      {"AutoSightButton", &gui.AutoSightButton->Owner()},
      {"ResetLevelsButton", &gui.ResetLevelsButton->Owner()},
      {"ResumeButtonInformation", &gui.ResumeButtonInformation->Owner()},
      {"SoundButtonInformation", &gui.SoundButtonInformation->Owner()},
      {"VibrationButtonInformation", &gui.VibrationButtonInformation->Owner()},
      {"AutoSightButtonInformation", &gui.AutoSightButtonInformation->Owner()},
      {"ResetLevelsButtonInformation", &gui.ResetLevelsButtonInformation->Owner()},
      {"SoundIconOn", gui.SoundIconOn.Get()},
      {"SoundIconOff", gui.SoundIconOff.Get()},
      {"VibrationButtonOn", gui.VibrationButtonOn.Get()},
      {"VibrationButtonOff", gui.VibrationButtonOff.Get()},
      {"GameplayLayer", gui.GameplayLayer.Get()},
      {"ReloadingInformation", gui.ReloadingInformation.Get()},
      {"InformationAboutNumberBullets", gui.InformationAboutNumberBullets.Get()},
      {"InformationAboutEnemies", gui.InformationAboutEnemies.Get()},
      {"FinishPanel", gui.FinishPanel.Get()},
      {"InformationAboutNumberOfBullets", &gui.InformationAboutNumberOfBullets->Owner()},
      {"TextAboutBeginningOfRound", &gui.TextAboutBeginningOfRound->Owner()},
      {"TextCountOfEnemies", &gui.TextCountOfEnemies->Owner()},
      {"TextCountHeadshots", &gui.TextCountHeadshots->Owner()},
      {"TextCountSpentBullets", &gui.TextCountSpentBullets->Owner()},
      {"TextShootingAccuracy", &gui.TextShootingAccuracy->Owner()},
      {"AnimationText", &gui.AnimationText->Owner()},
      {"InformationHint", &gui.InformationHint->Owner()},
      {"NumberOfCompletedLevels", &gui.NumberOfCompletedLevels->Owner()},
      {"LevelStatus", &gui.LevelStatus->Owner()},
      {"CurrentLevel", &gui.CurrentLevel->Owner()},
      {"PreviousLevel", &gui.PreviousLevel->Owner()},
      {"NextLevel", &gui.NextLevel->Owner()},
      {"AimSensText", &gui.AimSensText->Owner()},
      {"ReloadingProgressbar", &gui.ReloadingProgressbar->Owner()},
      {"RednessScreen", &gui.RednessScreen->Owner()},
      {"AnimationTextObject", gui.AnimationTextObject.Get()},
      {"GunSight", gui.GunSight.Get()},
      {"MoveToAim", gui.MoveToAim.Get()},
      {"InputTrigger", &gui.InputTrigger->Owner()},
      {"ShootingAccuracyProgressBar", &gui.ShootingAccuracyProgressBar->Owner()},
  };
  for (const auto& [field, object] : fields) {
    ASSERT_NE(object, nullptr) << field;
    EXPECT_EQ(object->Name(), field);
  }
  ASSERT_TRUE(gui.AimSensPercentages);
  EXPECT_EQ(gui.AimSensPercentages->Owner().Name(), "AimSensSlider") << "the slider's own converter";
}

}  // namespace
