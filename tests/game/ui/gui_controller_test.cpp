/*
 * Checks which GUI layer the player sees and what a tap, a scene load or the end of a round does
 * to it. Tests seed the settings store, call Build(), which creates the loader scene and runs a
 * first frame, and then raise events or call the controller directly. Two things are compared
 * separately, because they can differ: the layer the controller stores as current, and the objects
 * that are really active. Scene loads go to a fake whose journal lists what was loaded and
 * activated, so the level chosen from the store can be read back.
 */
#include "game/ui/gui_controller.h"

#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/settings_store.h"
#include "support/fake_scene_loading.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"
#include "support/scene_name.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UILayers = GuiControllerExtension::UILayers;

class GuiControllerTest : public testing_support::QuietEngineTest {
 protected:
  GuiControllerTest() : scenes(Engine()) {}

  // Called by the test rather than by the constructor, so that stored values written beforehand
  // are the ones the controller finds at its start.
  void Build() {
    loaderScene = testing_support::BuildLoaderScene(Engine(), Engine().ActiveScene(), false);
    Gui().RegisteredATapOnStartScreen.Subscribe([this] { ++taps; });
    Step();
  }

  GuiController& Gui() { return *loaderScene.gui; }
  LoadHandler& Loader() { return *loaderScene.loader; }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

  // Which of the main, settings and gameplay layers and the gun sight are active.
  std::vector<bool> Shown() {
    // The order is fixed: {false, false, true, true} means the gameplay layer together with its
    // gun sight.
    return {Gui().MainLayer->ActiveSelf(), Gui().SettingsLayer->ActiveSelf(), Gui().GameplayLayer->ActiveSelf(),
            Gui().GunSight->ActiveSelf()};
  }

  testing_support::FakeSceneLoading scenes;
  testing_support::LoaderScene loaderScene;
  int taps = 0;
};

TEST_F(GuiControllerTest, SetUpSwitchesTheSoundOffAndWritesTheMissingDefaults) {
  // The stored 1 becomes 0 because a start mutes, while Level keeps its 7. The three keys checked
  // below without being seeded receive the default of 1.
  Store().SetInt("Sound", 1);
  Store().SetInt("Level", 7);
  Build();

  EXPECT_EQ(Store().GetInt("Sound"), 0);
  EXPECT_EQ(Store().GetInt("Level"), 7);
  EXPECT_EQ(Store().GetInt("Vibration"), 1);
  EXPECT_EQ(Store().GetInt("TotalCompletedLevels"), 1);
  EXPECT_EQ(Store().GetInt("Autosight"), 1);
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::MainLayer) << "nothing is shown before a load";
}

// One scene and the picture expected once it is loaded. Where layer is None, shown stays empty and
// is not compared, because the objects then keep the state they had before.
struct SceneLayer {
  ScenesInBuild scene;
  UILayers layer;
  std::vector<bool> shown;  // main, settings, gameplay, gun sight
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName() makes the
// test's name from its output, so it must print a unique name of letters, digits or underscores.
void PrintTo(const SceneLayer& c, std::ostream* out) { *out << testing_support::SceneName(c.scene); }

class GuiLayerTest : public GuiControllerTest, public ::testing::WithParamInterface<SceneLayer> {};

TEST_P(GuiLayerTest, ALoadHidesNothingAndItsCompletionShowsTheLayerOfTheScene) {
  Build();
  // Starting from the settings layer gives a picture unlike the main or the gameplay one, so a
  // switch that did not happen would be noticed.
  Gui().SetCurrentActiveUILayer(UILayers::SettingsLayer);
  const std::vector<bool> before = Shown();

  // The start event alone resets the stored layer to None; the objects wait for the completion
  // event.
  Loader().SceneLoadingHasStarted.Raise(GetParam().scene);
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::None);
  EXPECT_EQ(Shown(), before);

  Loader().LoadProcessComplete.Raise(GetParam().scene);
  EXPECT_EQ(Gui().CurrentActiveUILayer(), GetParam().layer);
  EXPECT_EQ(Shown(), GetParam().layer == UILayers::None ? before : GetParam().shown);
}

TEST_P(GuiLayerTest, LeavingTheSettingsShowsTheLayerOfTheActiveScene) {
  Build();
  Gui().SetCurrentActiveUILayer(UILayers::SettingsLayer);
  const std::vector<bool> before = Shown();
  // Set directly and without raising an event, so the new layer can only come from the controller
  // reading the loader's active scene.
  Loader().ActiveScene = GetParam().scene;

  Gui().ShowLayerRelativeToLoadedScene();

  EXPECT_EQ(Gui().CurrentActiveUILayer(), GetParam().layer);
  EXPECT_EQ(Shown(), GetParam().layer == UILayers::None ? before : GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GuiLayerTest,
    ::testing::Values(SceneLayer{ScenesInBuild::StartScreen, UILayers::MainLayer, {true, false, false, false}},
                      SceneLayer{ScenesInBuild::Loader, UILayers::None, {}},
                      SceneLayer{ScenesInBuild::Level1, UILayers::GameplayLayer, {false, false, true, true}},
                      SceneLayer{ScenesInBuild::Level20, UILayers::GameplayLayer, {false, false, true, true}}),
    ::testing::PrintToStringParamName());

TEST_F(GuiControllerTest, TheLayerPropertyShowsBeforeItStoresAndNoneShowsNothing) {
  Build();
  Gui().SetCurrentActiveUILayer(UILayers::GameplayLayer);
  EXPECT_THAT(Shown(), ElementsAre(false, false, true, true));

  // None changes the stored value only; the objects shown for the gameplay layer stay visible.
  Gui().SetCurrentActiveUILayer(UILayers::None);
  EXPECT_THAT(Shown(), ElementsAre(false, false, true, true));
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::None);
}

TEST_F(GuiControllerTest, OnlyATapOnEmptyScreenWithTheMainLayerCurrentLoadsTheStoredLevel) {
  Store().SetInt("Level", 5);
  Build();
  // These taps must leave both the counter and the journal untouched. They come before the
  // accepted tap, whose load would otherwise fill the journal.
  for (const UILayers layer : {UILayers::SettingsLayer, UILayers::GameplayLayer, UILayers::None}) {
    Gui().SetCurrentActiveUILayer(layer);
    loaderScene.input->TouchingAnEmptySpace.Raise();
  }
  EXPECT_EQ(taps, 0);
  EXPECT_THAT(scenes.journal, IsEmpty());

  Gui().SetCurrentActiveUILayer(UILayers::MainLayer);
  // Both objects are put into the opposite of the state an accepted tap leaves, so the checks
  // below can see the tap change them.
  Gui().FinishPanel->SetActive(true);
  Gui().InformationAboutEnemies->SetActive(false);
  loaderScene.input->TouchingAnEmptySpace.Raise();

  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(Gui().FinishPanel->ActiveSelf());
  EXPECT_TRUE(Gui().InformationAboutEnemies->ActiveSelf());
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::None) << "the load has begun";
  // Three seconds of frames let the load finish. The stored 5 is used directly as the build index,
  // hence "load 5", and a level scene brings the gameplay layer.
  StepSeconds(3.0);
  EXPECT_THAT(scenes.journal, ElementsAre("load 5", "active 5"));
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::GameplayLayer);
}

TEST_F(GuiControllerTest, TheFinishPanelShowsTheRoundsOutcomeWithoutChangingTheCurrentLayer) {
  struct Case {
    BattleStatus status;
    std::string title;
  };
  Build();
  // The panel takes its title from the battle status of a level, so a level scene has to exist
  // beside the loader scene.
  engine::Scene& levelScene = Engine().CreateScene("Level", 2);
  testing_support::LevelScene level = testing_support::BuildLevelScene(Engine(), levelScene);
  Gui().SetCurrentActiveUILayer(UILayers::MainLayer);
  Gui().LevelStatus->SetText("before");

  // InProgress must come first: it writes no title, so the text is still "before". Placed after
  // Defeat it would find "Defeat" there.
  for (const Case& c : {Case{BattleStatus::InProgress, "before"}, Case{BattleStatus::Defeat, "Defeat"},
                        Case{BattleStatus::Victory, "AWESOME!"}}) {
    SCOPED_TRACE(c.title);
    level.battle->BattleStatus = c.status;
    Gui().ShowFinishPanel(true);

    EXPECT_EQ(Gui().LevelStatus->GetText(), c.title);
    EXPECT_TRUE(Gui().FinishPanel->ActiveSelf());
    EXPECT_THAT(Shown(), ElementsAre(false, false, true, false)) << "the gameplay layer without the gun sight";
    EXPECT_FALSE(Gui().InformationAboutNumberBullets->ActiveSelf());
    EXPECT_FALSE(Gui().InformationAboutEnemies->ActiveSelf());
    // The gameplay layer is visible while MainLayer stays current, which is the state in which a
    // tap on empty screen loads the stored level.
    EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::MainLayer);
  }

  Gui().ShowFinishPanel(false);
  EXPECT_FALSE(Gui().FinishPanel->ActiveSelf());
  EXPECT_TRUE(Gui().InformationAboutNumberBullets->ActiveSelf());
  EXPECT_TRUE(Gui().InformationAboutEnemies->ActiveSelf());
  EXPECT_FALSE(Gui().GunSight->ActiveSelf()) << "hiding the panel leaves the gun sight alone";
}

TEST_F(GuiControllerTest, HeadUpNumbersArePlainDecimalsAndAMissingCountShowsMinusOne) {
  Build();
  Gui().SetInformationAboutNumberOfBullets(-3);
  EXPECT_EQ(Gui().InformationAboutNumberOfBullets->GetText(), "-3");

  Store().SetInt("TotalCompletedLevels", 12);
  Gui().UpdateInformationAboutCurrentRound();
  EXPECT_EQ(Gui().NumberOfCompletedLevels->GetText(), "12");

  // Without a current store the count cannot be read, so the label gets -1 and one error is
  // logged. This comes last because the steps above still write to the store.
  engine::SettingsStore::SetCurrent(nullptr);
  Gui().UpdateInformationAboutCurrentRound();
  EXPECT_EQ(Gui().NumberOfCompletedLevels->GetText(), "-1");
  EXPECT_THAT(TakeErrors(), ElementsAre("Key 'TotalCompletedLevels' was not found"));
}

// The member played is the scene whose build index must appear in the journal; it matches stored
// only where that value names a level of the build.
struct StoredLevel {
  const char* name;
  int stored;
  ScenesInBuild played;
  bool logged;  // the one error line that says level 1 is played instead
};

void PrintTo(const StoredLevel& level, std::ostream* out) { *out << level.name; }

// In a build of the loader, the start screen and three levels (build indices 2 to 4).
class GuiStoredLevelTest : public GuiControllerTest, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(GuiStoredLevelTest, ALevelOfTheBuildIsPlayedAndAnyOtherValuePlaysLevelOne) {
  // Build indices then run from 0 to 4 and levels begin at 2, so only a stored 2, 3 or 4 is played
  // as it is.
  scenes.scenesInBuild = 5;
  Store().SetInt("Level", GetParam().stored);
  Build();

  Gui().LoadLevel();
  StepSeconds(3.0);

  const int played = static_cast<int>(GetParam().played);
  // Level1 has build index 2, so a refused value such as 99 gives "load 2" and "active 2".
  EXPECT_THAT(scenes.journal, ElementsAre("load " + std::to_string(played), "active " + std::to_string(played)));
  EXPECT_EQ(Gui().CurrentActiveUILayer(), UILayers::GameplayLayer);
  const std::vector<std::string> errors = TakeErrors();
  if (GetParam().logged) {
    EXPECT_THAT(errors, ElementsAre("The stored level " + std::to_string(GetParam().stored) +
                                    " names no level of this build; level 1 is played"));
  } else {
    EXPECT_THAT(errors, IsEmpty());
  }
  EXPECT_EQ(Store().GetInt("Level"), GetParam().stored) << "the stored value is left as it is";
}

// 2 and 4 are the edges of the accepted range and 5 is the first value beyond it. 21 would need a
// larger build, while 1 and 0 are scenes of this build but not levels.
INSTANTIATE_TEST_SUITE_P(
    Values, GuiStoredLevelTest,
    ::testing::Values(StoredLevel{"FirstLevel", 2, ScenesInBuild::Level1, false},
                      StoredLevel{"LastLevelOfTheBuild", 4, ScenesInBuild::Level3, false},
                      StoredLevel{"FirstLevelPastTheBuild", 5, ScenesInBuild::Level1, true},
                      StoredLevel{"LastLevelOfAFullBuild", 21, ScenesInBuild::Level1, true},
                      StoredLevel{"FromAnotherVersion", 99, ScenesInBuild::Level1, true},
                      StoredLevel{"StartScreen", 1, ScenesInBuild::Level1, true},
                      StoredLevel{"Loader", 0, ScenesInBuild::Level1, true},
                      StoredLevel{"Negative", -1, ScenesInBuild::Level1, true}),
    [](const ::testing::TestParamInfo<StoredLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
