/*
 * Plays real levels from start to exit and judges them by what a run leaves behind: its exit code,
 * its lines on standard output and its trace file. Each test builds a command line with Autoplay,
 * passes it to Run, and then reads the trace through Values or PanelShown, which have something to
 * read only after the run. In the trace a level's scene number is one more than its level number,
 * since scene 1 is the start screen.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "support/headless_run.h"
#include "support/scoped_variable.h"

// The autoplay player in whole headless runs: from the start screen, through the input alone.
namespace {

using ::testing::ElementsAre;
using testing_support::HeadlessRunTest;

class AutoplayRunTest : public HeadlessRunTest {
 protected:
  app::CommandLine Autoplay(app::LevelRange levels, std::uint64_t seed) {
    app::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.autoplay = true;
    commandLine.levels = levels;
    commandLine.seed = seed;
    // The trace and the settings both go into the test's own folder, so a run neither reads nor
    // changes progress stored elsewhere.
    commandLine.trace = (folder_ / "trace.jsonl").string();
    commandLine.settings = (folder_ / "settings.db").string();
    return commandLine;
  }

  // Runs the game; its exit code, and its standard output's lines in `lines`.
  int Run(const app::CommandLine& commandLine, std::vector<std::string>& lines) {
    ::testing::internal::CaptureStdout();
    // Output is captured only around the game itself, so the lines are those of this run, and
    // clearing the vector drops the lines of an earlier one.
    const int exitCode = app::RunGame(commandLine);
    std::istringstream out(::testing::internal::GetCapturedStdout());
    lines.clear();
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return exitCode;
  }

  std::vector<std::string> Values(const std::string& event, const std::string& field) {
    std::vector<std::string> values;
    for (const auto& line : Trace()) {
      // Strings are taken without their quotes and other values as JSON text, so a scene number 2
      // is compared as "2".
      if (line["event"] == event) values.push_back(line[field].is_string() ? line[field].get<std::string>()
                                                                          : line[field].dump());
    }
    return values;
  }

  // Whether the finish panel was shown or hidden, each time.
  std::vector<std::string> PanelShown() {
    std::vector<std::string> values;
    for (const auto& line : Trace()) {
      if (line["event"] == "Shown" && line["object"] == "FinishPanel") values.push_back(line["active"].dump());
    }
    return values;
  }

  // A copy of the game's content whose enemies hit with every missile, a second apart: no try can be won.
  std::filesystem::path DeadlyContent() {
    // The content is copied first because the edit below overwrites enemy.json, and the shared
    // assets must stay as they are for the other tests.
    const std::filesystem::path content = folder_ / "assets";
    std::filesystem::copy(RAILSHOT_ASSETS_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path enemy = content / "templates" / "enemy.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(enemy));
    for (auto& component : json["object"]["components"]) {
      if (component["type"] == "AIBrain") component["fields"]["ProbabilityOfHittingPlayer"] = 100;
    }
    std::ofstream(enemy) << json.dump(2);
    return content;
  }
};

// Accepts both singular and plural forms, but only a win at the first try with one to three lives
// left.
const std::regex kWonLine(R"(level \d+ try 1: won in \d+\.\d s, \d+ shots?, \d+ hits?, accuracy \d+%, [123] li(fe|ves) left)");

TEST_F(AutoplayRunTest, WinsLevelOneFromTheStartScreenThroughTheInputAlone) {
  std::vector<std::string> lines;
  ASSERT_EQ(Run(Autoplay({1, 1}, 1), lines), 0);

  ASSERT_THAT(lines, ::testing::SizeIs(1));
  EXPECT_TRUE(std::regex_match(lines[0], kWonLine)) << lines[0];
  EXPECT_TRUE(lines[0].starts_with("level 1 try 1: won")) << lines[0];
  EXPECT_THAT(Values("LoadProcessComplete", "scene"), ElementsAre("1", "2")) << "the start screen, then level 1";
  EXPECT_EQ(Trace().back()["status"], "Victory");
  EXPECT_THAT(Values("HitTarget", "enemy"), ::testing::Not(::testing::IsEmpty()));
  // Every kill came from a shot the player's touch fired: as many releases that fired as bullets spent.
  const std::vector<std::string> spent = Values("SpentBulletsHasChanged", "value");
  ASSERT_FALSE(spent.empty());
  // Cuts the line after its first comma, so "level 1 try 1: won in 48.2 s, 11 shots, ..." becomes
  // "11 shots, ...". Comparing from the start keeps a count of 1 from matching 11, and leaving off
  // the plural s lets one shot match too.
  const std::string shots = lines[0].substr(lines[0].find(", ") + 2);
  EXPECT_TRUE(shots.starts_with(spent.back() + " shot")) << lines[0];
}

TEST_F(AutoplayRunTest, TheLevelsStartWhereTheStoreSaysAndGoOnThroughTheFinishPanel) {
  std::vector<std::string> lines;
  ASSERT_EQ(Run(Autoplay({2, 3}, 2), lines), 0);

  ASSERT_THAT(lines, ::testing::SizeIs(2));
  EXPECT_TRUE(lines[0].starts_with("level 2 try 1: won")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("level 3 try 1: won")) << lines[1];
  // Level 1 would be scene 2, and its absence shows that play went straight from the start screen
  // to level 2.
  EXPECT_THAT(Values("LoadProcessComplete", "scene"), ElementsAre("1", "3", "4"));
  EXPECT_THAT(PanelShown(), ElementsAre("true", "false")) << "the first victory's panel played the next level";
}

TEST_F(AutoplayRunTest, ALostLevelIsTriedAgainThroughTheFinishPanelThreeTimesAtMost) {
  // The variable has to stay in scope until Run returns, since the game loads its content during
  // the run.
  testing_support::ScopedVariable content("RAILSHOT_ASSETS", DeadlyContent().c_str());
  std::vector<std::string> lines;
  // Level 2 is in the range but is not reached: the third defeat ends the run with exit code 1.
  ASSERT_EQ(Run(Autoplay({1, 2}, 1), lines), 1);

  ASSERT_THAT(lines, ::testing::SizeIs(3));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string& line = lines[attempt - 1];
    EXPECT_TRUE(line.starts_with("level 1 try " + std::to_string(attempt) + ": lost in ")) << line;
    EXPECT_TRUE(line.ends_with(", 0 lives left")) << line;
  }
  EXPECT_THAT(Values("LoadProcessComplete", "scene"), ElementsAre("1", "2", "2", "2")) << "never level 2";
  EXPECT_THAT(PanelShown(), ElementsAre("true", "false", "true", "false", "true"))
      << "shown and hidden after each of the first two defeats, shown after the last";
}

TEST_F(AutoplayRunTest, LevelsThatTheBuildDoesNotHoldAreABadArgument) {
  std::vector<std::string> lines;
  ::testing::internal::CaptureStderr();
  // Level 19 exists and 21 does not, so the whole range is refused instead of being cut to 20. The
  // exit code 2 keeps a bad argument apart from a lost level, which gives 1.
  EXPECT_EQ(Run(Autoplay({19, 21}, 1), lines), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "railshot: --levels must name levels of the build (1 to 20)\n");
  EXPECT_THAT(lines, ::testing::IsEmpty());
}

}  // namespace
