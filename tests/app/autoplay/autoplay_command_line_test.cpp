/*
 * Pins down which autoplay arguments are accepted and the exact error text for those that are not.
 * ParseLevelRange is tested alone on raw text, then ParseCommandLine on whole argument lists,
 * where a result holds either a command line or an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/level_range.h"
#include "app/command_line.h"

namespace {

TEST(AutoplayCommandLineTest, ALevelRangeIsTwoLevelNumbersInOrderOrOneLevel) {
  struct Case {
    const char* text;
    std::optional<app::LevelRange> range;
  };
  // A single number means a range of one level, so 7 gives 7 to 7. Signs and spaces are refused
  // although common conversions such as std::stoi accept them in front of a number. The last row
  // starts with a number larger than a 32-bit int can hold.
  const Case cases[] = {
      {"1-20", app::LevelRange{1, 20}}, {"3-3", app::LevelRange{3, 3}}, {"7", app::LevelRange{7, 7}},
      {"12-19", app::LevelRange{12, 19}}, {"", std::nullopt},      {"0-3", std::nullopt},
      {"4-2", std::nullopt},            {"-3", std::nullopt},        {"3-", std::nullopt},
      {"1--2", std::nullopt},           {"+1-2", std::nullopt},      {"1-+2", std::nullopt},
      {" 1-2", std::nullopt},           {"1-2 ", std::nullopt},      {"1-2-3", std::nullopt},
      {"a-b", std::nullopt},            {"1.5-2", std::nullopt},     {"99999999999-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseLevelRange(c.text), c.range) << "'" << c.text << "'";
}

TEST(AutoplayCommandLineTest, ReadsTheAutoplayAndItsLevels) {
  const auto parsed = app::ParseCommandLine({"--headless", "--autoplay", "--levels", "2-5", "--seed", "3"});
  ASSERT_TRUE(parsed.commandLine) << parsed.error;
  EXPECT_TRUE(parsed.commandLine->autoplay);
  EXPECT_EQ(parsed.commandLine->levels, (app::LevelRange{2, 5}));
  // Without --headless the autoplay runs in a window, and without --levels the range stays empty
  // instead of being filled with a default.
  const auto windowed = app::ParseCommandLine({"--autoplay"});
  ASSERT_TRUE(windowed.commandLine) << windowed.error;
  EXPECT_TRUE(windowed.commandLine->PlaysInWindow());
  EXPECT_FALSE(windowed.commandLine->levels);
  EXPECT_FALSE(app::ParseCommandLine({}).commandLine->autoplay);
  // The spaces around each option make the search match its own entry in the usage text and not a
  // mention inside a sentence.
  EXPECT_NE(app::UsageText().find("  --autoplay "), std::string::npos);
  EXPECT_NE(app::UsageText().find("  --levels A-B "), std::string::npos);
}

TEST(AutoplayCommandLineTest, BadAutoplayArgumentsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string badRange = "--levels needs a range of levels A-B (whole numbers from 1, A at most B) or one level";
  // A missing value, a reversed range and level 0 share one message. Conflicts name --autoplay
  // first whatever the order given, as the --bench-render row shows.
  const Case cases[] = {
      {{"--autoplay", "--levels"}, badRange},
      {{"--autoplay", "--levels", "5-2"}, badRange},
      {{"--autoplay", "--levels", "0"}, badRange},
      {{"--levels", "1-2"}, "--levels goes with --autoplay"},
      {{"--autoplay", "--levels", "1", "--levels", "2"}, "--levels is given more than once"},
      {{"--autoplay", "--autoplay"}, "--autoplay is given more than once"},
      {{"--autoplay", "--script", "s.txt"}, "--autoplay and --script do not go together"},
      {{"--autoplay", "--scene", "3"}, "--autoplay and --scene do not go together"},
      {{"--autoplay", "--record", "r.txt"}, "--autoplay and --record do not go together"},
      {{"--autoplay", "--screenshot", "a.png", "--at", "1"}, "--autoplay and --screenshot do not go together"},
      {{"--bench-render", "--autoplay"}, "--autoplay and --bench-render do not go together"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.commandLine) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
