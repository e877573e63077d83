/*
 * Checks the registry that numbers enemy placements. Recording an object hands out the next id,
 * and looking an id up gives the object back for as long as it is alive and has not been recorded
 * again.
 */
#include "game/core/enemy_placements.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using EnemyPlacementsTest = testing_support::EngineTest;

TEST_F(EnemyPlacementsTest, PlacementsAreCountedFromOneAndAPooledEnemyPlacedAgainLeavesItsOldIdEmpty) {
  game::EnemyPlacements placements;
  engine::SceneObject& first = Engine().CreateObject("Enemy");
  engine::SceneObject& second = Engine().CreateObject("Enemy");
  EXPECT_EQ(placements.Record(engine::Ref(&first)), 1);
  EXPECT_EQ(placements.Record(engine::Ref(&second)), 2);
  EXPECT_EQ(placements.Find(1).Get(), &first);
  first.SetActive(false);  // back in its pool
  EXPECT_EQ(placements.Find(1).Get(), &first) << "an inactive enemy is still its placement's";
  EXPECT_EQ(placements.Record(engine::Ref(&first)), 3);
  EXPECT_FALSE(placements.Find(1).Exists());
  EXPECT_EQ(placements.Find(3).Get(), &first);
  Engine().Destroy(second);
  Step();
  // Id 2 was handed out but its object is dead, 0 lies below the first id and 4 above the last.
  // Each lookup gives an empty reference and does not throw.
  EXPECT_FALSE(placements.Find(2).Exists());
  EXPECT_FALSE(placements.Find(0).Exists());
  EXPECT_FALSE(placements.Find(4).Exists());
}

TEST(EnemyPlacementsInstallTest, TheInstalledRegistryIsCurrentUntilReplaced) {
  game::EnemyPlacements placements;
  // SetCurrent returns the registry it displaces. Keeping it lets the last line restore it before
  // the local registry goes out of scope, so no dangling pointer stays installed.
  game::EnemyPlacements* before = game::EnemyPlacements::SetCurrent(&placements);
  EXPECT_EQ(&game::EnemyPlacements::Current(), &placements);
  EXPECT_EQ(game::EnemyPlacements::SetCurrent(nullptr), &placements);
  EXPECT_THROW(game::EnemyPlacements::Current(), std::logic_error);
  game::EnemyPlacements::SetCurrent(before);
}

}  // namespace
