/*
 * Runs the loader, the start screen and a level together over a fake scene loading, whose hook
 * builds the level's objects in code when a level scene is requested. The stored level is set
 * first, then stepped time and two taps drive the flow, and the journal shows which scenes were
 * loaded and unloaded.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/services/settings_store.h"
#include "support/fake_scene_loading.h"
#include "support/game_scenes.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The whole spine: the loader scene starts, brings up the start screen, a tap on empty screen loads the stored
// level, and the level's first touch starts its round.
class StartToRoundTest : public testing_support::QuietEngineTest {
 protected:
  StartToRoundTest() : scenes(Engine()) {
    scenes.buildScene = [this](engine::Scene& scene) {
      // Indices 0 and 1 are the loader and the start screen, so only scenes from 2 upwards get a
      // level. Until one is loaded, the level's pointers stay null.
      if (scene.BuildIndex() >= 2) level = testing_support::BuildLevelScene(Engine(), scene);
    };
  }

  void Tap() {
    Engine().GetInput().PressFinger(0, {960, 540});
    Step();
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }

  testing_support::FakeSceneLoading scenes;
  testing_support::LevelScene level;
};

TEST_F(StartToRoundTest, TheStartScreenTapLoadsTheStoredLevelWhoseFirstTouchStartsTheRound) {
  // The stored value is a build index, so 4 must reappear unchanged in the journal and in the
  // announcements.
  engine::SettingsStore::Current().SetInt("Level", 4);
  testing_support::LoaderScene loader = testing_support::BuildLoaderScene(Engine(), Engine().CreateScene("Loader", 0));
  Engine().SetActiveScene(*Engine().FindScene(0));
  std::vector<std::string> loads;
  loader.loader->LoadProcessComplete.Subscribe(
      [&](ScenesInBuild scene) { loads.push_back("complete " + std::to_string(static_cast<int>(scene))); });

  StepSeconds(2.5);
  EXPECT_EQ(loader.gui->CurrentActiveUILayer(), GuiControllerExtension::UILayers::MainLayer);
  EXPECT_TRUE(loader.gui->MainLayer->ActiveSelf());

  Tap();
  StepSeconds(2.5);
  // This assertion ends the test if no level was built, before its pointers are used below.
  ASSERT_NE(level.battle, nullptr);
  EXPECT_THAT(loads, ElementsAre("complete 1", "complete 4"));
  EXPECT_THAT(scenes.journal, ElementsAre("load 1", "active 1", "unload 1", "load 4", "active 4"));
  EXPECT_EQ(loader.gui->CurrentActiveUILayer(), GuiControllerExtension::UILayers::GameplayLayer);
  EXPECT_FALSE(level.battle->RoundIsStarted);
  EXPECT_EQ(level.character->Lives(), 3);

  Tap();
  EXPECT_TRUE(level.battle->RoundIsStarted);
  // The five entries are those of the two loads listed above.
  EXPECT_EQ(scenes.journal.size(), 5u) << "a tap in a level loads nothing";
}

}  // namespace
}  // namespace game
