/*
 * Writes small levels as JSON, runs content validation on them and expects either silence or one
 * exact line about a level that can't be won. A case gives the paths, the list PathSystem holds
 * and the expected line; LevelText turns the first two into a scene and Problem builds the third.
 * Those two functions must stay in step, since the message quotes the line PathSystem stands on.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/registry.h"
#include "engine/content/validate_content.h"
#include "game/game_registration.h"
#include "support/content_folder.h"

namespace game {
namespace {

// One path of a fixture level: its object under Paths/, and the fields it authors.
struct AuthoredPath {
  std::string name;
  std::string fields;
};

struct PlaceableCase {
  const char* name;
  std::vector<AuthoredPath> paths;
  // The objects PathSystem.Paths lists, in order.
  std::vector<std::string> listed;
  // The line validate prints; empty when the level is sound.
  std::string problem;
};

// Field text pasted between the braces of a Path component. A path that leaves Open out counts as
// open.
constexpr const char* kOnce = R"("PathTag": "AI", "SpawnMode": "ForbiddenToSpawnAgain")";
constexpr const char* kOnceClosed = R"("PathTag": "AI", "SpawnMode": "ForbiddenToSpawnAgain", "Open": false)";
constexpr const char* kWave = R"("PathTag": "AI", "SpawnMode": "Infinite")";
constexpr const char* kWaveClosed = R"("PathTag": "AI", "SpawnMode": "Infinite", "Open": false)";
constexpr const char* kRouteClosed = R"("PathTag": "Player", "Open": false)";

// The whole line is compared, so wording and position both matter. Problem(3, 1) stands for three
// listed enemy paths of which one is open and doesn't reopen.
std::string Problem(int counted, int placeable) {
  return "scenes/level.json:2: object 'PathSystem': component 'PathSystem': field 'Paths': the level counts " +
         std::to_string(counted) + " enemies (one per enemy path) but can only ever place " +
         std::to_string(placeable) +
         ": no open enemy path reopens after a kill (SpawnMode Infinite) and nothing opens a closed one, so it can "
         "never be won";
}

// The level: PathSystem first (line 2), then its paths, each on a line of its own.
std::string LevelText(const PlaceableCase& level) {
  std::string listed;
  for (const std::string& name : level.listed) {
    // For A and B this yields {"object": "Paths/A", "component": "Path"}, {"object": "Paths/B",
    // "component": "Path"}; the prefix is the parent object that holds the paths further down.
    listed += std::string(listed.empty() ? "" : ", ") + R"({"object": "Paths/)" + name + R"(", "component": "Path"})";
  }
  std::string text = R"({"objects": [
  {"name": "PathSystem", "components": [{"type": "PathSystem", "fields": {"Paths": [)" +
                     listed + R"(]}}]},
  {"name": "Paths", "children": [)";
  for (std::size_t i = 0; i < level.paths.size(); ++i) {
    text += std::string(i == 0 ? "\n" : ",\n") + R"(    {"name": ")" + level.paths[i].name +
            R"(", "components": [{"type": "Path", "fields": {)" + level.paths[i].fields + "}}]}";
  }
  return text + "]}]}";
}

class PlaceableEnemiesCheckTest : public ::testing::TestWithParam<PlaceableCase> {
 protected:
  PlaceableEnemiesCheckTest() { RegisterGameComponents(registry); }

  engine::content::Registry registry;
};

TEST_P(PlaceableEnemiesCheckTest, ReportsALevelThatCanNeverPlaceEveryEnemyItCounts) {
  const testing_support::ContentFolder folder(
      {{"build.json", R"({"scenes": ["scenes/level.json"]})"}, {"scenes/level.json", LevelText(GetParam())}});
  const std::vector<std::string> lines = engine::content::ValidateContent(registry, folder.Root());
  // A sound level must produce no lines at all, so the fixture may not trip any other check
  // either.
  if (GetParam().problem.empty()) {
    EXPECT_THAT(lines, ::testing::IsEmpty());
  } else {
    EXPECT_THAT(lines, ::testing::ElementsAre(GetParam().problem));
  }
}

// Enemies are counted per list entry but placed per path object: listing A twice gives 2 counted
// and 1 placeable. In the wave case A reopens after a kill, so it can supply the enemies that the
// closed paths B, C and D add to the count.
INSTANTIATE_TEST_SUITE_P(
    Levels, PlaceableEnemiesCheckTest,
    ::testing::Values(
        PlaceableCase{"AnOpenPathPerEnemy", {{"A", kOnce}, {"B", kOnce}, {"C", kOnce}}, {"A", "B", "C"}, ""},
        PlaceableCase{"ClosedPathsThatNothingOpens",
                      {{"A", kOnce}, {"B", kOnceClosed}, {"C", kOnceClosed}},
                      {"A", "B", "C"},
                      Problem(3, 1)},
        PlaceableCase{"EveryPathClosed", {{"A", kOnceClosed}, {"B", kOnceClosed}}, {"A", "B"}, Problem(2, 0)},
        // A closed path never receives the enemy whose death would reopen it.
        PlaceableCase{"AClosedWavePath", {{"A", kOnce}, {"B", kWaveClosed}}, {"A", "B"}, Problem(2, 1)},
        PlaceableCase{"AWaveFillsTheClosedPaths",
                      {{"A", kWave}, {"B", kOnceClosed}, {"C", kOnceClosed}, {"D", kOnceClosed}},
                      {"A", "B", "C", "D"},
                      ""},
        PlaceableCase{"TheRouteCountsNoEnemy", {{"Route", kRouteClosed}, {"A", kOnce}}, {"Route", "A"}, ""},
        PlaceableCase{"APathListedTwiceCountsTwiceButPlacesOnce", {{"A", kOnce}}, {"A", "A"}, Problem(2, 1)},
        PlaceableCase{"APathLeftOutOfTheListCountsNothing", {{"A", kOnce}, {"B", kOnceClosed}}, {"A"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
