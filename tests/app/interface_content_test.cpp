/*
 * Loads the shipped loader scene and checks the interface in it: control sizes, positions on
 * several screens, the references held by the GUI controller, label contrast and the crosshair's
 * starting state. The fixture steps the engine until the scene is loaded and hands out the root
 * object named Interface; the tests then search its children by component type. Sizes come from
 * WorldRect in screen pixels and are related to authored units through the canvas's ScaleFactor.
 * Two small colour functions compute the contrast and have a test of their own.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content_setup.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/crosshair_while_aiming.h"
#include "game/loading/scene_library_loading.h"
#include "game/ui/gui_controller.h"
#include "support/shipped_content_test.h"

// The loader scene's interface as authored.
namespace {

class InterfaceContentTest : public testing_support::ShippedContentTest {
 protected:
  // Loading is asynchronous and advances with the engine, so the loop steps until the load reports
  // that it is done. Only after that are the scene's root objects searched for the interface.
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

// Activates the object and then everything below it, so that panels which start hidden are
// measured as they would be when open. Callers run Step afterwards, before they read any
// rectangle.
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
    // WorldRect is in screen pixels, so dividing by the scale gives canvas units: 176 pixels at a
    // scale of 2 would be 88.
    const float height = button->Owner().GetComponent<engine::RectTransform>()->WorldRect().Size().y / scale;
    controls.push_back(button->Owner().Name());
    EXPECT_GE(height, 88.0f) << button->Owner().Name();
  }
  // Guards against a loop that passes because it found no buttons. Further buttons are allowed,
  // but these must be present.
  EXPECT_THAT(controls, ::testing::IsSupersetOf({"SettingsButton", "GameplaySettingsButton", "ContinueButton",
                                                 "ResumeButton", "SoundButton", "VibrationButton",
                                                 "AutoSightButton", "ResetLevelsButton"}));
}

TEST_F(InterfaceContentTest, EveryObjectOfTheGuiControllerIsNamedAfterItsField) {
  // The returned object isn't needed; the call is made because the scene has to be loaded before
  // the controller's instance is used.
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
  // The null check is fatal, as the next line reads the object's name, and it prints the field so
  // that a missing reference can be found in the long list.
  for (const auto& [field, object] : fields) {
    ASSERT_NE(object, nullptr) << field;
    EXPECT_EQ(object->Name(), field);
  }
  // Checked apart from the list because its object's name differs from the field's name.
  ASSERT_TRUE(gui.AimSensPercentages);
  EXPECT_EQ(gui.AimSensPercentages->Owner().Name(), "AimSensSlider") << "the slider's own converter";
}

struct ScreenSize {
  const char* name;
  int width;
  int height;
};

// Scaled by the canvas's match rule, every control stays whole on screen and keeps its 88 pixels at 1080p
// scaled with it, in landscape and in portrait.
TEST_F(InterfaceContentTest, EveryControlStaysOnScreenAtOtherSizes) {
  engine::SceneObject& interface = LoadInterface();
  ShowAll(interface.GetTransform());
  // A smaller screen, a wider one and a portrait one. The size is set before Step, and scale and
  // rectangles are read after it, so they belong to the new size.
  for (const ScreenSize screen : {ScreenSize{"1280x720", 1280, 720}, ScreenSize{"2560x1080", 2560, 1080},
                                  ScreenSize{"portrait 1080x2340", 1080, 2340}}) {
    SCOPED_TRACE(screen.name);
    engine::Screen::SetSize(screen.width, screen.height);
    Step();
    const float scale = interface.GetComponent<engine::Canvas>()->ScaleFactor();
    for (engine::Button* button : interface.GetComponentsInChildren<engine::Button>(true)) {
      SCOPED_TRACE(button->Owner().Name());
      const engine::Rect rect = button->Owner().GetComponent<engine::RectTransform>()->WorldRect();
      // Half a pixel of tolerance on each edge lets a control that touches the border pass despite
      // rounding.
      EXPECT_GE(rect.min.x, -0.5f);
      EXPECT_GE(rect.min.y, -0.5f);
      EXPECT_LE(rect.max.x, static_cast<float>(screen.width) + 0.5f);
      EXPECT_LE(rect.max.y, static_cast<float>(screen.height) + 0.5f);
      // The minimum shrinks and grows with the canvas: at a scale of 0.5 a control must be about
      // 44 pixels high. The 0.01 absorbs float error.
      EXPECT_GE(rect.Size().y, 88.0f * scale - 0.01f);
    }
  }
  // The screen size is set globally, not on the fixture, so it is put back to 1920 by 1080 for
  // whatever runs next.
  engine::Screen::SetSize(1920, 1080);
}

// Relative luminance of a display colour, as the web's accessibility guidelines define it.
float RelativeLuminance(glm::vec3 colour) {
  // Undoes the display's gamma curve, with a straight line near black. A channel of 0.5 becomes
  // about 0.214. The weights below add up to 1, so white has luminance 1 and black 0.
  const auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter and the
// result is at least 1. The 0.05 keeps the division defined for black: white on black is 1.05 /
// 0.05 = 21.
float ContrastRatio(glm::vec3 a, glm::vec3 b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ContrastRatioTest, MatchesTheGuidelinesExtremes) {
  EXPECT_NEAR(ContrastRatio({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
  EXPECT_NEAR(ContrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-6f);
  // Mid grey on white is the guidelines' example of too little contrast for small text.
  EXPECT_LT(ContrastRatio({0.6f, 0.6f, 0.6f}, {1, 1, 1}), 4.5f);
}

// Whatever lies behind a label, its rim lies between: the text must stand out from its own rim.
TEST_F(InterfaceContentTest, EveryLabelHasAnOpaqueRimThatContrastsWithItsText) {
  engine::SceneObject& interface = LoadInterface();
  const float scale = interface.GetComponent<engine::Canvas>()->ScaleFactor();
  const std::vector<engine::Text*> labels = interface.GetComponentsInChildren<engine::Text>(true);
  // Makes sure the loop has labels to check; an empty list would otherwise pass.
  ASSERT_GT(labels.size(), 20u);
  for (const engine::Text* label : labels) {
    SCOPED_TRACE(label->Owner().Name());
    // The contrast below uses only the red, green and blue of the rim. It holds on screen only if
    // the rim is fully opaque, since a translucent one would mix with the background.
    EXPECT_EQ(label->outlineColor.a, 1.0f) << "the rim is see-through";
    EXPECT_GE(label->outlineWidth * scale, 2.0f) << "a rim under two pixels at 1080p";
    EXPECT_GE(ContrastRatio(glm::vec3(label->color), glm::vec3(label->outlineColor)), 4.5f);
  }
}

TEST_F(InterfaceContentTest, TheCrosshairWaitsHiddenOnTheGameplayLayerForTheAim) {
  engine::SceneObject& interface = LoadInterface();
  const auto* aiming = interface.GetComponent<game::CrosshairWhileAiming>();
  ASSERT_NE(aiming, nullptr);
  ASSERT_TRUE(aiming->Crosshair);
  EXPECT_EQ(aiming->Crosshair->Name(), "Crosshair");
  // ActiveSelf asks for the crosshair's own flag, so the result doesn't depend on whether the
  // gameplay layer above it is showing.
  EXPECT_FALSE(aiming->Crosshair->ActiveSelf());
  EXPECT_EQ(aiming->Crosshair->GetTransform().Parent(), &game::GuiController::Instance()->GameplayLayer->GetTransform());
  for (const engine::Graphic* graphic : aiming->Crosshair->GetComponentsInChildren<engine::Graphic>(true)) {
    EXPECT_FALSE(graphic->raycastTarget) << "the crosshair must not swallow the touch that aims";
  }
}

}  // namespace
