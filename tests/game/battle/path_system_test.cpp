/*
 * Builds small sets of paths and checks what a path settles at its creation step and how the path
 * system counts and picks among them. MakePath fills a path inside a construction scope,
 * MakeSystem lists paths in a given order, and the tests then query the system. That order
 * matters, since a search returns the first match.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/battle/path.h"
#include "game/battle/path_system.h"
#include "game/movement/ai_path_point.h"
#include "support/quiet_engine_test.h"
#include "support/route_points.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PathTest : public testing_support::QuietEngineTest {
 protected:
  // A path of two points, set up before its creation step runs.
  Path& MakePath(const std::string& name, PathTag tag, OperatingMode mode = OperatingMode::Patrol, bool open = true) {
    const auto first = testing_support::AddPathPoint(Engine(), name + " first", {0, 0, 1});
    const auto second = testing_support::AddPathPoint(Engine(), name + " second", {0, 0, 2});
    // Holds the creation step back until the scope closes at the return. Without it AddComponent
    // would run the step on a path with no points, which is reported as an error, and the fields
    // set below would come too late.
    engine::Engine::ConstructionScope scope(Engine());
    Path& path = *Engine().CreateObject(name).AddComponent<Path>();
    path.PathTag = tag;
    path.BrainMode = mode;
    path.Open = open;
    path.PathPoints() = {first, second};
    return path;
  }

  // Paths go in after the component is created, with no construction scope, so the queries must
  // read the list as it stands when they are called.
  PathSystem& MakeSystem(const std::vector<Path*>& paths) {
    PathSystem& system = *Engine().CreateObject("PathSystem").AddComponent<PathSystem>();
    for (Path* path : paths) system.Paths.emplace_back(path);
    return system;
  }
};

TEST_F(PathTest, APathWithoutASpawnPointSpawnsAtItsFirstPoint) {
  const Path& path = MakePath("Route", PathTag::AI);
  EXPECT_EQ(path.SpawnPoint, path.PathPoints().front());
}

TEST_F(PathTest, AnAuthoredSpawnPointIsKept) {
  const auto elsewhere = testing_support::AddPathPoint(Engine(), "Elsewhere", {5, 0, 0});
  const auto first = testing_support::AddPathPoint(Engine(), "First", {0, 0, 1});
  Path* path = nullptr;
  {
    engine::Engine::ConstructionScope scope(Engine());
    path = Engine().CreateObject("Route").AddComponent<Path>();
    path->PathPoints() = {first};
    // Set while the scope is still open, so the creation step finds a spawn point already there
    // and doesn't fall back to the first path point.
    path->SpawnPoint = elsewhere;
  }
  EXPECT_EQ(path->SpawnPoint, elsewhere);
}

TEST_F(PathTest, APathWithoutPointsFailsItsCreationStepNamingThePath) {
  Engine().CreateObject("Empty route").AddComponent<Path>();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("path 'Empty route' has no points")));
}

TEST_F(PathTest, EveryEnemyPathCountsAsAnEnemyOpenOrNot) {
  PathSystem& system =
      MakeSystem({&MakePath("A", PathTag::AI), &MakePath("B", PathTag::AI, OperatingMode::Freeze, false),
                  &MakePath("Player", PathTag::Player), &MakePath("C", PathTag::AI)});
  EXPECT_EQ(system.ReturnNumberOfEnemiesOnScene(), 3);
}

TEST_F(PathTest, ADestroyedPathNoLongerCounts) {
  Path& gone = MakePath("Gone", PathTag::AI);
  PathSystem& system = MakeSystem({&gone, &MakePath("A", PathTag::AI)});
  Engine().Destroy(gone.Owner());
  Step();
  EXPECT_EQ(system.ReturnNumberOfEnemiesOnScene(), 1);
  // The destroyed path stood first in the list and was itself open, AI and Patrol, so it would win
  // this search if it were still considered.
  EXPECT_EQ(system.ReturnPathThatMatches(PathTag::AI, OperatingMode::Patrol)->Owner().Name(), "A");
}

struct MatchCase {
  std::string name;
  PathTag tag;
  OperatingMode mode;
  std::string expected;  // the object name of the path found; empty for none
};

class PathMatchTest : public PathTest, public ::testing::WithParamInterface<MatchCase> {};

// Closed freeze path, open patrol path, closed player path, open player path in freeze mode, open freeze path.
TEST_P(PathMatchTest, TheFirstOpenPathOfTheTagAndForEnemiesOfTheMode) {
  // Closed paths stand ahead of open ones that fit the same request. For AI and Freeze the search
  // passes the closed freeze path, then the patrol path for its mode, then both player paths for
  // their tag, and ends at the last entry.
  PathSystem& system = MakeSystem({&MakePath("Closed freeze", PathTag::AI, OperatingMode::Freeze, false),
                                   &MakePath("Patrol", PathTag::AI, OperatingMode::Patrol),
                                   &MakePath("Closed player", PathTag::Player, OperatingMode::Patrol, false),
                                   &MakePath("Player", PathTag::Player, OperatingMode::ReachEndPoint),
                                   &MakePath("Freeze", PathTag::AI, OperatingMode::Freeze)});
  const engine::Ref<Path> found = system.ReturnPathThatMatches(GetParam().tag, GetParam().mode);
  EXPECT_EQ(found ? found->Owner().Name() : "", GetParam().expected);
}

// Two cases rest on the open player path being in ReachEndPoint mode: the player finds it while
// asking for Freeze, and an enemy asking for ReachEndPoint still gets nothing because the tag
// differs.
INSTANTIATE_TEST_SUITE_P(
    Requests, PathMatchTest,
    ::testing::Values(MatchCase{"PlayerIgnoresTheMode", PathTag::Player, OperatingMode::Freeze, "Player"},
                      MatchCase{"EnemySkipsOtherModesAndClosedPaths", PathTag::AI, OperatingMode::Freeze, "Freeze"},
                      MatchCase{"EnemyOfTheFirstOpenMode", PathTag::AI, OperatingMode::Patrol, "Patrol"},
                      MatchCase{"NoneForAModeWithoutAnOpenPath", PathTag::AI, OperatingMode::ReachEndPoint, ""}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
