/*
 * Runs the spawner in a battle scene, frame by frame, and checks when enemies appear, on which
 * paths and how many. Tests add their paths first, then call Start, which creates the spawner and
 * listens for placements; the first pass comes in the second frame. On an Infinite path a death
 * reopens the path and, while the level's number isn't reached, leads to another pass one
 * countdown later. Some tests also call the spawner directly to place an enemy or a shot mark.
 */
#include "game/battle/spawner.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/battle_scene.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Paths at x = 0, 3, 6...; every placement announced is written to `placed` as "path enemy id".
class SpawnerTest : public testing_support::BattleTest {
 protected:
  // Modes alternate, Freeze at even indices and Patrol at odd ones, which is why the log names a
  // Freezer on Path 0 and Path 2 and a Patroller on Path 1.
  std::vector<Path*> AddPaths(const std::vector<bool>& open, SpawnMode mode = SpawnMode::Infinite) {
    std::vector<Path*> added;
    for (std::size_t i = 0; i < open.size(); ++i) {
      added.push_back(&AddPath("Path " + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0},
                               i % 2 == 0 ? OperatingMode::Freeze : OperatingMode::Patrol, open[i], mode));
    }
    return added;
  }

  // Subscribes before any frame is stepped, so the first placements are caught as well. The
  // callback reads path->Brain, so the spawner must have linked the enemy to its path before it
  // raises the event.
  Spawner& Start() {
    Spawner& started = AddSpawner();
    started.EnemyPlaced.Subscribe([this](const engine::Ref<Path>& path) {
      const engine::SceneObject& enemy = path->Brain->Owner();
      placed.push_back(path->Owner().Name() + " " + enemy.Name() + " " + std::to_string(placements.IdOf(enemy)));
    });
    return started;
  }

  std::vector<std::string> placed;
};

TEST_F(SpawnerTest, FillsEveryOpenEnemyPathOneFrameAfterItsStart) {
  const std::vector<Path*> enemyPaths = AddPaths({true, true, true, true});
  {
    // A fifth path with its tag left at the default. It is listed before the spawner starts and
    // adds nothing to the count of 4 checked below.
    engine::Engine::ConstructionScope scope(Engine());
    auto* player = Engine().CreateObject("Route").AddComponent<Path>();
    player->PathPoints() = {testing_support::AddPathPoint(Engine(), "Route start", {0, 0, -20})};
    paths->Paths.emplace_back(player);
  }
  Spawner& spawner = Start();
  Step();
  EXPECT_EQ(battle->Enemies(), 4);
  EXPECT_EQ(spawner.MaxAmountAIPerLevel, 4);
  EXPECT_THAT(placed, IsEmpty()) << "a wait of 0 still ends in a later frame";
  Step();
  EXPECT_THAT(placed, ElementsAre("Path 0 Freezer 1", "Path 1 Patroller 2", "Path 2 Freezer 3", "Path 3 Patroller 4"));
  EXPECT_EQ(spawner.CurrentAmountAIPerLevel, 4);
  for (const Path* path : enemyPaths) {
    EXPECT_FALSE(path->Open);
    EXPECT_EQ(EnemyOn(*path).Path.Get(), path);
    EXPECT_EQ(path->Brain->GetTransform().Position(), path->PathPoints().front()->GetTransform().Position());
  }

  // The paths are Infinite, so this one does reopen; what stops a fifth enemy is the number
  // already placed, 4 of 4.
  EnemyOn(*enemyPaths[0]).Killed();
  StepSeconds(kCountdown + 1.0);
  EXPECT_THAT(placed, SizeIs(4)) << "every enemy of the level has been placed: deaths place no more";
}

TEST_F(SpawnerTest, AReopenedPathReceivesAnEnemyOneCountdownAfterTheDeath) {
  const std::vector<Path*> enemyPaths = AddPaths({true, false, true, false});
  Spawner& spawner = Start();
  Step(3);  // placed in the second frame; the enemies' own start-up in the third
  ASSERT_THAT(placed, ElementsAre("Path 0 Freezer 1", "Path 2 Freezer 2"));

  EnemyOn(*enemyPaths[2]).Killed();
  EXPECT_TRUE(enemyPaths[2]->Open);
  // The two waits straddle the end of the countdown: nothing 0.1 s before it, an enemy by 0.1 s
  // after it.
  StepSeconds(kCountdown - 0.1);
  EXPECT_THAT(placed, SizeIs(2));
  StepSeconds(0.2);
  EXPECT_THAT(placed, ElementsAre("Path 0 Freezer 1", "Path 2 Freezer 2", "Path 2 Freezer 3"));
  EXPECT_EQ(spawner.CurrentAmountAIPerLevel, 3);
  EXPECT_EQ(battle->Enemies(), 3) << "the round counts kills, not placements";

  StepSeconds(10.0);
  EXPECT_FALSE(enemyPaths[1]->Brain) << "nothing opens an authored closed path";
  EXPECT_FALSE(enemyPaths[3]->Brain);
}

TEST_F(SpawnerTest, OnePassFillsEveryOpenPathEvenPastTheLevelsNumber) {
  const std::vector<Path*> enemyPaths = AddPaths({true, true, false});
  Spawner& spawner = Start();
  Step(3);
  ASSERT_EQ(spawner.CurrentAmountAIPerLevel, 2);

  // Opened by hand, so two paths are free when the pass comes. Before the wait 2 of 3 are placed
  // and the pass is allowed; it then fills both paths and ends at 4.
  enemyPaths[2]->Open = true;
  EnemyOn(*enemyPaths[0]).Killed();
  StepSeconds(kCountdown + 0.1);
  EXPECT_EQ(spawner.CurrentAmountAIPerLevel, 4) << "the limit is tested only before the wait";
  EXPECT_EQ(spawner.MaxAmountAIPerLevel, 3);

  EnemyOn(*enemyPaths[1]).Killed();
  StepSeconds(kCountdown + 0.1);
  EXPECT_EQ(spawner.CurrentAmountAIPerLevel, 4) << "past the number: no further pass";
}

TEST_F(SpawnerTest, AnEnemyHandedBackByThePoolCanBeKilledAgain) {
  const std::vector<Path*> enemyPaths = AddPaths({true});
  Spawner& spawner = Start();
  Step(3);
  const engine::Ref<engine::SceneObject> first(&enemyPaths[0]->Brain->Owner());
  Aim(0, 0);
  ASSERT_TRUE(hits->CheckBulletHitsTarget());
  StepSeconds(kCountdown + 0.1);
  ASSERT_FALSE(first->ActiveSelf()) << "back in its pool";
  // The pooled instance still carries the dead flag, which gives the later check its meaning:
  // placing it again has to clear the flag.
  ASSERT_TRUE(first->GetComponent<engine::Animator>()->GetBool(AIAnimationController::DeadHash));

  // The kill took the count to 0. Raising it to 1 gives the second kill something to count down.
  battle->SetEnemies(1);
  const engine::Ref<AIBrain> again = spawner.InstantiateEnemy(*enemyPaths[0]);
  ASSERT_TRUE(again);
  EXPECT_EQ(engine::Ref<engine::SceneObject>(&again->Owner()), first) << "the same instance, placed again";
  EXPECT_FALSE(again->IsDead());
  EXPECT_FALSE(again->Owner().GetComponent<engine::Animator>()->GetBool(AIAnimationController::DeadHash))
      << "stands up again";
  EXPECT_THAT(placed, ElementsAre("Path 0 Freezer 1", "Path 0 Freezer 2"));
  // The aim is still the earlier one, and no frame has been stepped since the placement, so the
  // enemy must be hittable at once.
  EXPECT_TRUE(hits->CheckBulletHitsTarget());
  EXPECT_TRUE(again->IsDead());
  EXPECT_EQ(battle->Enemies(), 0);
}

TEST_F(SpawnerTest, AnInstancePlacedAgainDuringTheRoundKeepsItsEarlierListenersAndGainsNewOnes) {
  const std::vector<Path*> enemyPaths = AddPaths({true});
  enemyPaths[0]->ShotPoints = {enemyPaths[0]->PathPoints().back()};
  Spawner& spawner = Start();
  Step(3);
  AIBrain& brain = EnemyOn(*enemyPaths[0]);
  // Taken after the first placement, so the checks below measure just what a second one adds. The
  // instance is the same, so its own lists carry over: one shot point per placement makes 2.
  const std::size_t roundListeners = battle->RoundHasStarted.ListenerCount();
  const std::size_t countdownListeners = brain.DestroyCountdown->ObjectDestroy.ListenerCount();

  battle->RoundIsStarted = true;
  brain.Killed();
  StepSeconds(kCountdown + 0.1);
  battle->SetEnemies(1);
  ASSERT_EQ(spawner.InstantiateEnemy(*enemyPaths[0]).Get(), &brain);

  // Deliberate: the brain subscribes once more for a placement during the round, and the spawner appends.
  EXPECT_EQ(battle->RoundHasStarted.ListenerCount(), roundListeners + 1);
  EXPECT_EQ(brain.DestroyCountdown->ObjectDestroy.ListenerCount(), countdownListeners + 1);
  EXPECT_THAT(brain.ShotPoints, SizeIs(2));
}

struct LatePlacementCase {
  const char* name;
  bool movementAtStart;
  bool walks;
};

class LatePlacementTest : public SpawnerTest, public ::testing::WithParamInterface<LatePlacementCase> {};

TEST_P(LatePlacementTest, AnEnemyPlacedWhileTheRoundRunsWalksOffOnlyWhenItsPathSaysSo) {
  Path& path = *AddPaths({true}).front();
  // Set before the spawner starts, so that it holds when the placement comes in the second frame.
  // The path is a Freeze one in both cases, so MovementAtStart alone decides whether the enemy
  // walks.
  path.MovementAtStart = GetParam().movementAtStart;
  battle->RoundIsStarted = true;
  Start();
  Step(2);
  const ModuleForMovingThroughSpecifiedPoints& follower = *EnemyOn(path).ModuleForMovingThroughSpecifiedPoints;
  EXPECT_EQ(follower.GetSmoothMovementTime(), 0.8f);
  StepSeconds(2.0);
  const float z = EnemyOn(path).GetTransform().Position().z;
  if (GetParam().walks) {
    EXPECT_GT(z, 1.0f);
  } else {
    EXPECT_EQ(z, 0.0f) << "waits at its spawn point";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LatePlacementTest,
                         ::testing::Values(LatePlacementCase{"MovesAtStart", true, true},
                                           LatePlacementCase{"WaitsToBeStarted", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
  const char* name;
  glm::vec3 normal;
};

class TraceShotTest : public SpawnerTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(TraceShotTest, TheMarksUpAxisIsTheNormal) {
  Spawner& spawner = Start();
  Step();
  const engine::Ref<engine::SceneObject> placedMark = spawner.InstantiateTraceShot({2, 1, 3}, GetParam().normal);
  ASSERT_TRUE(placedMark);
  const glm::vec3 up = placedMark->GetTransform().Up();
  EXPECT_NEAR(up.x, GetParam().normal.x, 1e-4f);
  EXPECT_NEAR(up.y, GetParam().normal.y, 1e-4f);
  EXPECT_NEAR(up.z, GetParam().normal.z, 1e-4f);
  EXPECT_EQ(placedMark->GetTransform().Position(), glm::vec3(2, 1, 3));
}

// Floor needs no turn at all and Ceiling a half turn, where the shortest rotation has no single
// axis; these are the extremes for a rotation worked out from two directions.
INSTANTIATE_TEST_SUITE_P(Cases, TraceShotTest,
                         ::testing::Values(MarkCase{"Side", {1, 0, 0}}, MarkCase{"Floor", {0, 1, 0}},
                                           MarkCase{"Ceiling", {0, -1, 0}}, MarkCase{"Back", {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpawnerTest, TemplatesAreChosenByTheBrainModeOfTheirPooledInstances) {
  Start();
  Step();
  EXPECT_EQ(spawner->EnemyTemplatesToSpawn->GetAITemplateByMode(OperatingMode::Freeze), freezeEnemy);
  EXPECT_EQ(spawner->EnemyTemplatesToSpawn->GetAITemplateByMode(OperatingMode::Patrol), patrolEnemy);
  // No template of this scene has pooled enemies in this mode, and the lookup answers with null
  // rather than with another mode's template.
  EXPECT_EQ(spawner->EnemyTemplatesToSpawn->GetAITemplateByMode(OperatingMode::ReachEndPoint), nullptr);
}

}  // namespace
}  // namespace game
