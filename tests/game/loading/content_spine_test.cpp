/*
 * Plays the game's opening from content files on disk: loader scene, start screen, level, first
 * touch and the reload after a win. The real registry, content library and scene library are
 * chained together, and the scene loading built on them is made the current one while a test
 * lives. Each test starts the loader scene, then alternates taps with enough stepped time for a
 * load to finish. The build index of each finished load is collected, and the stored "Level"
 * setting decides what a tap on the start screen loads.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_registration.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "engine/effects/effects_registration.h"
#include "engine/input/input.h"
#include "engine/render/render_registration.h"
#include "engine/scene/object.h"
#include "engine/services/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_registration.h"
#include "game/battle/battle_settings.h"
#include "game/game_registration.h"
#include "game/loading/load_handler.h"
#include "game/loading/scene_library_loading.h"
#include "game/player/character_controller.h"
#include "game/ui/gui_controller.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using UILayers = GuiControllerExtension::UILayers;

const std::filesystem::path kSpine = std::filesystem::path(RAILSHOT_TEST_DATA) / "game/spine";
// Build index 0 is the loader scene and 1 the start screen, so the only level of this content sits
// at 2.
constexpr int kLevelIndex = 2;

engine::content::Registry& GameRegistry() {
  static engine::content::Registry registry;
  // The lambda runs on the first call only, because it initializes a function-local static. Every
  // test then shares one registry whose types were registered once.
  static const bool registered = [] {
    engine::RegisterInterfaceWidgets(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterEffectComponents(registry);
    engine::RegisterAnimation(registry);
    RegisterGameComponents(registry);
    return true;
  }();
  static_cast<void>(registered);
  return registry;
}

// A loader scene, a start screen and a level read from content files, loaded through the scene library as the
// game is.
class ContentSpineTest : public testing_support::QuietEngineTest {
 protected:
  // The previous loading is declared as the last member, and members are built in declaration
  // order, so the loading object is complete before its address is handed out here.
  ContentSpineTest() : previous_(SceneLoading::SetCurrent(&loading)) {}
  // The destructor body runs before the members are destroyed, so the current loading never points
  // at a dead object.
  ~ContentSpineTest() override { SceneLoading::SetCurrent(previous_); }

  void StartLoaderScene() {
    auto load = scenes.LoadSceneAsync(0);
    while (!load->IsDone()) Step();
    ASSERT_FALSE(load->Failed());
    scenes.SetActiveScene(0);
    // The instances come out of the loaded content, so they can be looked up only once the load is
    // done.
    loader = LoadHandler::Instance().Get();
    gui = GuiController::Instance().Get();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(gui, nullptr);
    // Subscribing before any further step lets the list catch the start screen's own load.
    loader->LoadProcessComplete.Subscribe([this](ScenesInBuild scene) { loads.push_back(static_cast<int>(scene)); });
  }

  void Tap() {
    Engine().GetInput().PressFinger(0, {960, 540});
    // Press and release each get a frame of their own, so the input is seen both down and up.
    Step();
    Engine().GetInput().ReleaseFinger(0);
    Step();
  }

  engine::content::ContentLibrary library{GameRegistry(), kSpine};
  // Each of these three takes the one above it, so their order matters both for building them and
  // for tearing them down in reverse.
  engine::content::SceneLibrary scenes{Engine(), library};
  SceneLibraryLoading loading{scenes};
  LoadHandler* loader = nullptr;
  GuiController* gui = nullptr;
  std::vector<int> loads;

 private:
  SceneLoading* previous_;
};

TEST_F(ContentSpineTest, TheStartScreenTapLoadsTheStoredLevelAndItsFirstTouchStartsTheRound) {
  StartLoaderScene();
  StepSeconds(2.5);
  EXPECT_THAT(loads, ElementsAre(1));
  EXPECT_EQ(gui->CurrentActiveUILayer(), UILayers::MainLayer);
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("Level"), kLevelIndex) << "the first run's default";

  Tap();
  // The time has to cover the whole change of scene, with its fades before and after the load.
  StepSeconds(2.5);
  ASSERT_THAT(loads, ElementsAre(1, kLevelIndex));
  // The start screen was unloaded when the level replaced it.
  EXPECT_EQ(Engine().FindScene(1), nullptr);
  EXPECT_EQ(gui->CurrentActiveUILayer(), UILayers::GameplayLayer);
  const engine::Ref<BattleSettings> played = BattleSettings::Instance();
  BattleSettings& battle = *played;
  EXPECT_EQ(battle.Enemies(), 2) << "the authored count";
  EXPECT_EQ(gui->TextCountOfEnemies->GetText(), "2");
  EXPECT_TRUE(gui->TextAboutBeginningOfRound->Owner().ActiveSelf());
  EXPECT_EQ(CharacterController::Instance()->Lives(), 3);

  Tap();
  EXPECT_TRUE(battle.RoundIsStarted);
  EXPECT_TRUE(gui->InputTrigger->Enabled());
  EXPECT_FALSE(loader->LoadingInProgress) << "a touch in a level loads nothing";
}

TEST_F(ContentSpineTest, AWonLevelStoresTheNextAndTheFinishPanelsControlLoadsItAfresh) {
  StartLoaderScene();
  StepSeconds(2.5);
  Tap();
  StepSeconds(2.5);
  Tap();
  // This reference is kept past the reload, where it is asked whether the old settings still
  // exist.
  const engine::Ref<BattleSettings> first = BattleSettings::Instance();
  BattleSettings& battle = *first;
  // Two bullets for the two authored enemies are what the accuracy text below shows as 100%.
  battle.SetSpentBullets(2.0f);
  battle.SetEnemies(1);
  battle.SetEnemies(0);
  // The outcome is read a little over a second after the last enemy is gone, not in the same
  // frame.
  StepSeconds(1.1);
  ASSERT_EQ(battle.BattleStatus, BattleStatus::Victory);
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("Level"), kLevelIndex + 1);
  EXPECT_EQ(gui->TextShootingAccuracy->GetText(), "100%");
  EXPECT_EQ(gui->AnimationText->GetText(), "level completed");

  gui->ShowFinishPanel(true);
  EXPECT_EQ(gui->LevelStatus->GetText(), "AWESOME!");
  // The only scene after the level in this build is the level itself.
  engine::SettingsStore::Current().SetInt("Level", kLevelIndex);
  gui->FinishPanel->GetComponent<engine::Button>()->Click();
  // The panel is hidden by the click itself, before a single frame of the new load has run.
  EXPECT_FALSE(gui->FinishPanel->ActiveSelf());
  StepSeconds(2.5);

  EXPECT_THAT(loads, ElementsAre(1, kLevelIndex, kLevelIndex));
  // By reference, not address: the new level's settings may well be built where the old ones were.
  EXPECT_FALSE(first.Exists()) << "every component of the level starts anew";
  ASSERT_TRUE(BattleSettings::InstanceExists());
  // The old round had been started by a tap, so false here shows that a new object is answering.
  EXPECT_FALSE(BattleSettings::Instance()->RoundIsStarted);
}

TEST_F(ContentSpineTest, AStoredLevelPastTheBuildPlaysLevelOneWithOneErrorLine) {
  // The build ends at index 2, so the stored 3 is one past it. It has to be stored before the
  // start screen is tapped, since the tap reads it.
  engine::SettingsStore::Current().SetInt("Level", kLevelIndex + 1);
  StartLoaderScene();
  StepSeconds(2.5);

  Tap();
  StepSeconds(2.5);

  EXPECT_THAT(loads, ElementsAre(1, kLevelIndex));
  EXPECT_EQ(gui->CurrentActiveUILayer(), UILayers::GameplayLayer);
  EXPECT_TRUE(BattleSettings::InstanceExists());
  // The 3 in this line is the stored build index, while level 1 is the scene at index 2, as the
  // finished loads show.
  EXPECT_THAT(TakeErrors(), ElementsAre("The stored level 3 names no level of this build; level 1 is played"));
}

}  // namespace
}  // namespace game
