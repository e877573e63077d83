/*
 * Checks the settings layer: its switches, the sensitivity text, the level numbers, the reset, and
 * what opening and leaving the layer do. A press goes through the controller, which writes the
 * store and updates captions, icons, volume or listeners, and the tests read all of these back.
 * The first fixture has only the loader scene, so no character is present; the second adds a level
 * in which the character's right to shoot and the aiming rig can be observed. Values meant to be
 * found at the start must be stored before Build(), since the first frame reads them.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/services/settings_store.h"
#include "game/ui/gui_controller.h"
#include "support/character_scene.h"
#include "support/fake_scene_loading.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UILayers = GuiControllerExtension::UILayers;

class SettingsLayerTest : public testing_support::QuietEngineTest {
 protected:
  SettingsLayerTest() : scenes(Engine()) {}

  // Both listeners are subscribed before the first frame, so their vectors may already hold
  // entries from the start. A test that counts announcements clears its vector first.
  void Build() {
    loaderScene = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    Gui().SensitivityHasChanged.Subscribe([this](float value) { sensitivities.push_back(value); });
    Gui().VisibilityHasChanged.Subscribe([this](const engine::Ref<engine::SceneObject>& object) {
      visibility.push_back(object->Name() + (object->ActiveSelf() ? " shown" : " hidden"));
    });
    Step();
  }

  GuiController& Gui() { return *loaderScene.gui; }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  float Volume() { return Engine().GetAudio().Volume(); }

  // The objects of the layer's five buttons, then of their five captions.
  std::vector<engine::SceneObject*> ControlObjects() {
    // The order is relied on by the reset test: the reset button is the fifth entry and its
    // caption the tenth.
    return {&Gui().ResumeButton->Owner(),
            &Gui().SoundButton->Owner(),
            &Gui().VibrationButton->Owner(),
            &Gui().AutoSightButton->Owner(),
            &Gui().ResetLevelsButton->Owner(),
            &Gui().ResumeButtonInformation->Owner(),
            &Gui().SoundButtonInformation->Owner(),
            &Gui().VibrationButtonInformation->Owner(),
            &Gui().AutoSightButtonInformation->Owner(),
            &Gui().ResetLevelsButtonInformation->Owner()};
  }

  // Whether each of them is active.
  std::vector<bool> Controls() {
    std::vector<bool> active;
    for (const engine::SceneObject* object : ControlObjects()) active.push_back(object->ActiveSelf());
    return active;
  }

  // As the slide-in leaves them.
  void ShowAllControls() {
    for (engine::SceneObject* object : ControlObjects()) object->SetActive(true);
  }

  // Read as previous, current and next, so a completed count of 7 gives "6", "7", "8".
  std::vector<std::string> LevelNumbers() {
    return {Gui().PreviousLevel->GetText(), Gui().CurrentLevel->GetText(), Gui().NextLevel->GetText()};
  }

  testing_support::FakeSceneLoading scenes;
  testing_support::LoaderScene loaderScene;
  std::vector<float> sensitivities;
  std::vector<std::string> visibility;
};

TEST_F(SettingsLayerTest, AStartIsMutedEvenWhenTheStoreHeldTheSoundOn) {
  // The stored 1 and the full volume below are the opposite of what a start must leave, so the
  // mute is seen as a real change. Vibration is seeded with 0 because a missing value would read
  // as on.
  Store().SetInt("Sound", 1);
  Store().SetInt("Vibration", 0);
  Store().SetInt("Autosight", 1);
  Engine().GetAudio().SetVolume(1.0f);
  Build();

  EXPECT_EQ(Store().GetInt("Sound"), 0);
  EXPECT_EQ(Gui().SoundButtonInformation->GetText(), "Sound: OFF");
  EXPECT_FALSE(Gui().SoundIconOn->ActiveSelf());
  EXPECT_TRUE(Gui().SoundIconOff->ActiveSelf());
  EXPECT_EQ(Volume(), 0.0f);
  EXPECT_EQ(Gui().VibrationButtonInformation->GetText(), "Vibration: OFF") << "the stored value, kept across runs";
  EXPECT_FALSE(Gui().VibrationButtonOn->ActiveSelf());
  EXPECT_TRUE(Gui().VibrationButtonOff->ActiveSelf());
  EXPECT_EQ(Gui().AutoSightButtonInformation->GetText(), "Auto Sight: ON");
}

// One of the three stored switches: its key, its button's operation, its caption and icons (if any).
struct Switch {
  const char* name;
  const char* key;
  // Pointers to members let one test body serve the different switches: (Gui().*s.press)() calls
  // the operation on the fixture's controller, and the caption and icons are reached the same way.
  void (GuiController::*press)();
  engine::Ref<engine::Text> GuiController::*caption;
  engine::Ref<engine::SceneObject> GuiController::*iconOn;  // null for none
  engine::Ref<engine::SceneObject> GuiController::*iconOff;
  const char* onText;
  const char* offText;
};

class SwitchTest : public SettingsLayerTest, public ::testing::WithParamInterface<Switch> {
 protected:
  // Store, caption, icons and volume as one picture.
  std::vector<std::string> State() {
    const Switch& s = GetParam();
    std::vector<std::string> state{std::to_string(Store().GetInt(s.key)), (Gui().*s.caption)->GetText()};
    // The auto sight switch has no icons, so its state has three entries instead of five.
    if (s.iconOn) {
      state.push_back((Gui().*s.iconOn)->ActiveSelf() ? "on icon" : "-");
      state.push_back((Gui().*s.iconOff)->ActiveSelf() ? "off icon" : "-");
    }
    state.push_back("volume " + std::to_string(Volume()));
    return state;
  }
};

TEST_P(SwitchTest, APressStoresAndShowsTheOtherStateAndASecondOneReturns) {
  Build();
  const Switch& s = GetParam();
  const std::vector<std::string> before = State();
  // The expected result is derived from the value found, because the switches start differently:
  // the sound at 0, the other two at their default of 1.
  const int stored = Store().GetInt(s.key);

  (Gui().*s.press)();
  EXPECT_EQ(Store().GetInt(s.key), stored == 0 ? 1 : 0);
  EXPECT_EQ((Gui().*s.caption)->GetText(), stored == 0 ? s.onText : s.offText);
  // Comparing the whole state, not just the key, also lets the second press prove that the icons
  // and the volume return.
  EXPECT_NE(State(), before);

  (Gui().*s.press)();
  EXPECT_EQ(State(), before);
}

// A switch reads as on only at exactly 1, and a press stores 1 only when it finds 0. From 5 the
// presses therefore store 0 first, with the caption still off, and then 1.
TEST_P(SwitchTest, AStrangeStoredValueShowsOffAndTheFirstPressStoresZero) {
  const Switch& s = GetParam();
  Store().SetInt(s.key, 5);
  Build();
  // The start overwrites the stored sound with 0, so the 5 has to be written again afterwards and
  // announced for the caption to follow it.
  if (std::string(s.key) == "Sound") {
    Store().SetInt(s.key, 5);
    Gui().SoundSettingsHaveChanged.Raise(5);
  }
  EXPECT_EQ((Gui().*s.caption)->GetText(), s.offText);

  (Gui().*s.press)();
  EXPECT_EQ(Store().GetInt(s.key), 0);
  EXPECT_EQ((Gui().*s.caption)->GetText(), s.offText);
  (Gui().*s.press)();
  EXPECT_EQ(Store().GetInt(s.key), 1);
  EXPECT_EQ((Gui().*s.caption)->GetText(), s.onText);
}

// The name printed for a test comes from the name member, so it must be unique and made of
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(Switch{"Sound", "Sound", &GuiController::SwitchOfTheSound, &GuiController::SoundButtonInformation,
                             &GuiController::SoundIconOn, &GuiController::SoundIconOff, "Sound: ON", "Sound: OFF"},
                      Switch{"Vibration", "Vibration", &GuiController::SwitchOfTheVibration,
                             &GuiController::VibrationButtonInformation, &GuiController::VibrationButtonOn,
                             &GuiController::VibrationButtonOff, "Vibration: ON", "Vibration: OFF"},
                      Switch{"Autosight", "Autosight", &GuiController::SwitchOfTheAutosight,
                             &GuiController::AutoSightButtonInformation, nullptr, nullptr, "Auto Sight: ON",
                             "Auto Sight: OFF"}),
    [](const ::testing::TestParamInfo<Switch>& info) { return std::string(info.param.name); });

TEST_F(SettingsLayerTest, TheSoundSwitchSetsTheGlobalVolume) {
  Build();
  Gui().SwitchOfTheSound();
  EXPECT_EQ(Volume(), 1.0f);
  Gui().SwitchOfTheSound();
  EXPECT_EQ(Volume(), 0.0f);
}

TEST_F(SettingsLayerTest, TheVibrationSwitchDecidesWhetherAKillVibrates) {
  Build();
  engine::Input& input = Engine().GetInput();
  // The request goes through the game's input component, which obeys the stored switch; the
  // engine's counter shows whether it was passed on.
  loaderScene.input->Vibrate();
  EXPECT_EQ(input.VibrationCount(), 1) << "on by default";

  Gui().SwitchOfTheVibration();
  loaderScene.input->Vibrate();
  EXPECT_EQ(input.VibrationCount(), 1);

  Gui().SwitchOfTheVibration();
  loaderScene.input->Vibrate();
  EXPECT_EQ(input.VibrationCount(), 2);
}

TEST_F(SettingsLayerTest, TheSensitivityIsShownAsAPercentageAndAnnouncedAsItsFactor) {
  struct Case {
    // The factor is the percentage times 0.0005, so 50 gives 0.025 and the full range ends at
    // 0.05.
    int percentage;
    std::string text;
    float factor;
  };
  Build();
  // The factor for 37 is written as the same float product the controller computes, because the
  // comparison below is exact and a rounded decimal could differ in the last bit.
  const std::vector<Case> cases{{0, "aim sens 0%", 0.0f},
                                {37, "aim sens 37%", 37.0f * 0.0005f},
                                {50, "aim sens 50%", 0.025f},
                                {100, "aim sens 100%", 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Leaves only this case's announcement to compare, and so also proves that one change is
    // announced once.
    sensitivities.clear();
    loaderScene.sensitivity->ConvertedPercentageValueHasChanged.Raise(c.percentage);
    EXPECT_EQ(Gui().AimSensText->GetText(), c.text);
    EXPECT_THAT(sensitivities, ElementsAre(c.factor)) << "the single-precision product, exactly";
  }
}

TEST_F(SettingsLayerTest, TheLevelNumbersAreTheStoredCountAndItsNeighbours) {
  Build();
  EXPECT_THAT(LevelNumbers(), ElementsAre("0", "1", "2")) << "the default count of 1";

  // Writing to the store raises no event, so the labels keep the old numbers until a finished load
  // makes the controller read the count again.
  Store().SetInt("TotalCompletedLevels", 7);
  Gui().LoadLevel();
  EXPECT_THAT(LevelNumbers(), ElementsAre("0", "1", "2")) << "rewritten only once the load is done";
  StepSeconds(3.0);
  EXPECT_THAT(LevelNumbers(), ElementsAre("6", "7", "8"));
}

TEST_F(SettingsLayerTest, ALevelLoadAnnouncesTheStoredSwitchesAgain) {
  Build();
  std::vector<int> autosight;
  // Subscribed after Build(), so the announcement made at the start is not counted and the single
  // 0 belongs to the load.
  Gui().AutosightSettingsHaveChanged.Subscribe([&autosight](int value) { autosight.push_back(value); });
  Store().SetInt("Autosight", 0);

  Gui().LoadLevel();
  StepSeconds(3.0);

  EXPECT_THAT(autosight, ElementsAre(0));
  EXPECT_EQ(Gui().AutoSightButtonInformation->GetText(), "Auto Sight: OFF");
}

TEST_F(SettingsLayerTest, ResetStoresOneCompletedLevelAndHidesItsControlOnly) {
  // The two keys get different values to show that the reset touches only the completed count; the
  // level to be played stays 6.
  Store().SetInt("TotalCompletedLevels", 4);
  Store().SetInt("Level", 6);
  Build();
  ShowAllControls();

  Gui().ResetDisplayedNumberOfCompletedLevels();

  EXPECT_EQ(Store().GetInt("TotalCompletedLevels"), 1);
  EXPECT_EQ(Store().GetInt("Level"), 6);
  EXPECT_THAT(Controls(), ElementsAre(true, true, true, true, false, true, true, true, true, false));
  EXPECT_THAT(LevelNumbers(), ElementsAre("3", "4", "5")) << "the numbers follow at the next announcement";
}

TEST_F(SettingsLayerTest, OpeningWithoutACharacterOnlyShowsTheLayer) {
  // No level scene is built here, so opening the layer has to work without a character to take the
  // shot from.
  Build();
  Gui().SetCurrentActiveUILayer(UILayers::MainLayer);

  Gui().ShowSettingsLayer();

  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::SettingsLayer);
  EXPECT_TRUE(Gui().SettingsLayer->ActiveSelf());
  EXPECT_FALSE(Gui().MainLayer->ActiveSelf());
  EXPECT_FALSE(Gui().GunSight->ActiveSelf());
}

TEST_F(SettingsLayerTest, LeavingForTheGameplayLayerPutsTheControlsAwayAndFadesTheBackgroundInOneSecond) {
  Build();
  Gui().SetCurrentActiveUILayer(UILayers::SettingsLayer);
  ShowAllControls();
  // The fade starts from the current alpha: 0.8 is halfway down at 0.4 after 0.5 s and exactly 0
  // once the second has passed.
  Gui().BackgroundImage->color.a = 0.8f;

  Gui().SetCurrentActiveUILayer(UILayers::GameplayLayer);

  EXPECT_THAT(Controls(), ::testing::Each(false));
  EXPECT_FALSE(Gui().SettingsLayer->ActiveSelf());
  // The controls and the layer are already hidden before any frame runs; only the background needs
  // time.
  StepSeconds(0.5);
  EXPECT_NEAR(Gui().BackgroundImage->color.a, 0.4f, 0.02f) << "linear";
  StepSeconds(0.55);
  EXPECT_EQ(Gui().BackgroundImage->color.a, 0.0f);
}

TEST_F(SettingsLayerTest, OnlyAChangeOfTheControllersObjectsIsAnnounced) {
  Build();
  // Brings the objects into a known state first; what this announces is dropped by the clear
  // below.
  Gui().SetCurrentActiveUILayer(UILayers::GameplayLayer);
  Gui().ShowFinishPanel(false);
  visibility.clear();

  Gui().SetCurrentActiveUILayer(UILayers::GameplayLayer);
  Gui().ShowFinishPanel(false);
  EXPECT_THAT(visibility, IsEmpty()) << "everything was already as asked";

  Gui().SetCurrentActiveUILayer(UILayers::MainLayer);
  // The order is part of the check. The settings layer is missing because it was already hidden
  // and so did not change.
  EXPECT_THAT(visibility, ElementsAre("GameplayLayer hidden", "MainLayer shown", "GunSight hidden"));
}

// With the character of a level standing at its shooting position.
class SettingsInLevelTest : public testing_support::CharacterTest {};

TEST_F(SettingsInLevelTest, OpeningTakesTheShotAwayAndResumeGivesItBackHalfASecondLater) {
  BuildAtShootingPosition();
  ASSERT_TRUE(Character().PossibilityShot());

  Gui().ShowSettingsLayer();
  EXPECT_FALSE(Character().PossibilityShot());
  EXPECT_FALSE(Character().CheckActualLayer());

  Gui().ShowLayerRelativeToLoadedScene();
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::GameplayLayer);
  // 0.45 s and then 0.55 s enclose the half second, so the shot must return between the two
  // checks.
  StepSeconds(0.45);
  EXPECT_FALSE(Character().PossibilityShot());
  StepSeconds(0.1);
  EXPECT_TRUE(Character().PossibilityShot());
}

TEST_F(SettingsInLevelTest, ResumeOutsideALevelGivesNoShotBack) {
  BuildAtShootingPosition();
  Gui().ShowSettingsLayer();
  // The character still exists, but the loader now reports the start screen, and it is the
  // reported scene that decides whether the shot comes back.
  loaderScene.loader->ActiveScene = ScenesInBuild::StartScreen;

  Gui().ShowLayerRelativeToLoadedScene();
  // One second is twice the delay after which a level would have given the shot back.
  StepSeconds(1.0);

  EXPECT_FALSE(Character().PossibilityShot());
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::MainLayer);
}

TEST_F(SettingsInLevelTest, TheSensitivityAndTheAutoSightReachTheAimingRig) {
  Build();
  // Raised on the loader scene's converter, the 50 passes through the controller and arrives at
  // the rig as 50 * 0.0005 = 0.025.
  loaderScene.sensitivity->ConvertedPercentageValueHasChanged.Raise(50);
  EXPECT_EQ(level.rig->Sensitivity, 0.025f);

  // Auto sight is on by default, so the first press turns the rig's mode off and the second turns
  // it on again.
  Gui().SwitchOfTheAutosight();
  EXPECT_FALSE(level.rig->AutoaimMode);
  Gui().SwitchOfTheAutosight();
  EXPECT_TRUE(level.rig->AutoaimMode);
}

}  // namespace
}  // namespace game
