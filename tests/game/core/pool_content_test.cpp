/*
 * Loads a scene whose pool and template come from content files, then takes an instance through
 * the pool manager and lets its countdown bring it back. The component types have to be registered
 * before the scene is loaded.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "engine/content/scene_library.h"
#include "game/core/destroy_countdown.h"
#include "game/core/pool.h"
#include "game/core/pool_manager.h"
#include "game/game_registration.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Pools authored in a scene file, with their template read from its own file, work as pools made in code.
class PoolContentTest : public testing_support::EngineTest {
 protected:
  PoolContentTest() { RegisterGameComponents(registry); }

  // The order of these members matters: the library is built from the registry, and the scene
  // library from the engine and the library.
  engine::content::Registry registry;
  engine::content::ContentLibrary library{registry,
                                          std::filesystem::path(RAILSHOT_TEST_DATA) / "game/pools"};
  engine::content::SceneLibrary scenes{Engine(), library};
};

TEST_F(PoolContentTest, AnAuthoredPoolHandsOutInstancesOfItsTemplateFile) {
  const auto load = scenes.LoadSceneAsync(0);
  while (!load->IsDone()) Step();
  ASSERT_FALSE(load->Failed());
  Pool& pool = *Engine().FindObject("PoolManager")->GetComponent<Pool>();
  EXPECT_EQ(pool.InternInstanceName(), "Shell");
  EXPECT_EQ(pool.InsideInstances.size(), 3u);
  EXPECT_EQ(pool.EmptyBehaviour, PoolEmptyBehaviour::ReturnNull);

  // The quaternion is given with w first, so 1, 0, 0, 0 means no rotation.
  engine::Ref<engine::SceneObject> shell = PoolManager::Instantiate(*pool.Template, {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_TRUE(shell.Exists());
  EXPECT_TRUE(shell->ActiveSelf());
  // Starts the instance's own countdown. The 2.1 seconds stepped afterwards outlast it, and the
  // pool, which held 2 instances after the take, is back at 3.
  shell->GetComponent<DestroyCountdown>()->DestoyObject();
  StepSeconds(2.1);
  EXPECT_FALSE(shell->ActiveSelf()) << "the authored countdown returned it to its pool";
  EXPECT_EQ(pool.InsideInstances.size(), 3u);
}

}  // namespace
}  // namespace game
