/*
 * Loads a scene from test content files and checks that authored goals, their listeners and the
 * spawner's data assets arrive as working objects. The fixture registers the game's components and
 * steps the engine until the scene has loaded. The tests then find objects by name or through
 * their instances and drive the goals by writing the enemy count.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "game/battle/battle_settings.h"
#include "game/battle/gameplay_event_system.h"
#include "game/battle/spawner.h"
#include "game/core/pool.h"
#include "game/game_registration.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

// Goals written inline with their listeners, and the spawner's data assets, read from content files.
class BattleContentTest : public testing_support::QuietEngineTest {
 protected:
  // The component types must be known before SetUp loads the scene that uses them.
  BattleContentTest() { RegisterGameComponents(registry); }

  void SetUp() override {
    // The load advances with the engine's steps, so the loop has to keep stepping; waiting alone
    // would never finish it.
    const auto load = scenes.LoadSceneAsync(0);
    while (!load->IsDone()) Step();
    ASSERT_FALSE(load->Failed());
  }

  engine::content::Registry registry;
  // Members are built in order of declaration: the library needs the registry above it, and the
  // scene library needs this library.
  engine::content::ContentLibrary library{registry, std::filesystem::path(RAILSHOT_TEST_DATA) / "game/battle"};
  engine::content::SceneLibrary scenes{Engine(), library};
};

TEST_F(BattleContentTest, AnAuthoredGoalCallsItsListenersOnceWhenReached) {
  const GameplayEventSystem& goals = *Engine().FindObject("Goals")->GetComponent<GameplayEventSystem>();
  ASSERT_EQ(goals.EventList.size(), 2u);
  EXPECT_EQ(goals.EventList[1].NumberOfRequiredKills, 5);
  EXPECT_EQ(goals.EventList[1].RequiredHeadshots, 1);
  EXPECT_TRUE(goals.EventList[1].IsActive);
  const Pool& pool = *Engine().FindObject("Pools")->GetComponent<Pool>();
  ASSERT_EQ(pool.InsideInstances.size(), 1u);

  BattleSettings& battle = *BattleSettings::Instance();
  // This write completes the first goal, and its listener takes the pool from one instance to
  // three.
  battle.SetEnemies(2);
  EXPECT_EQ(pool.InsideInstances.size(), 3u) << "the authored listener allocated two more";
  EXPECT_FALSE(goals.EventList[0].IsActive);
  // Another kill leaves the pool at three, since a goal that has been reached is inactive and does
  // not call its listener again.
  battle.SetEnemies(1);
  EXPECT_EQ(pool.InsideInstances.size(), 3u);
}

TEST_F(BattleContentTest, TheSpawnersDataAssetsNameTheirTemplates) {
  const Spawner& spawner = *Spawner::Instance();
  ASSERT_TRUE(spawner.EnemyTemplatesToSpawn);
  ASSERT_EQ(spawner.EnemyTemplatesToSpawn->AITemplates.size(), 1u);
  EXPECT_EQ(spawner.EnemyTemplatesToSpawn->AITemplates[0]->Name(), "Mark");
  ASSERT_TRUE(spawner.CollectableSpawnList);
  // Two separate fields name the same template, so each must resolve on its own.
  EXPECT_EQ(spawner.CollectableSpawnList->TemplateBlood->Name(), "Mark");
  EXPECT_EQ(spawner.CollectableSpawnList->TemplateTraceShot->Name(), "Mark");
}

}  // namespace
}  // namespace game
