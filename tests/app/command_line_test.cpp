#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

using Mode = app::CommandLine::Mode;

TEST(CommandLineTest, ReadsTheHeadlessContract) {
  const auto parsed = app::ParseCommandLine({"--headless", "--scene", "3", "--script", "s.txt", "--trace", "-",
                                             "--settings", "/tmp/s.db", "--seed", "42", "--max-seconds", "2.5",
                                             "--width", "800", "--height", "600"});
  ASSERT_TRUE(parsed.commandLine) << parsed.error;
  const auto& c = *parsed.commandLine;
  EXPECT_EQ(c.mode, Mode::Play);
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.scene, 3);
  EXPECT_EQ(c.script, "s.txt");
  EXPECT_EQ(c.trace, "-");
  EXPECT_EQ(c.settings, "/tmp/s.db");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_DOUBLE_EQ(*c.maxSeconds, 2.5);
  EXPECT_EQ(c.width, 800);
  EXPECT_EQ(c.height, 600);
}

TEST(CommandLineTest, ModesAndDefaults) {
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->mode, Mode::Play);
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->width, 1920);
  EXPECT_EQ(app::ParseCommandLine({"--help"}).commandLine->mode, Mode::Help);
  EXPECT_EQ(app::ParseCommandLine({"--version"}).commandLine->mode, Mode::Version);
  const auto validate = app::ParseCommandLine({"validate", "content"});
  EXPECT_EQ(validate.commandLine->mode, Mode::Validate);
  EXPECT_EQ(validate.commandLine->validateDirectory, "content");
  EXPECT_FALSE(app::ParseCommandLine({"validate"}).commandLine->validateDirectory);
}

TEST(CommandLineTest, BadArgumentsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--scene"}, "--scene needs a build index (0 or more)"},
      {{"--scene", "-1"}, "--scene needs a build index (0 or more)"},
      {{"--seed", "x"}, "--seed needs a whole number (0 or more)"},
      {{"--max-seconds", "inf"}, "--max-seconds needs a number of seconds (0 or more)"},
      {{"--width", "800"}, "--width and --height go together"},
      {{"--height", "0", "--width", "10"}, "--height needs a size in pixels (16 to 16384)"},
      {{"--fly"}, "unknown option '--fly' (see --help)"},
      {{"validate", "a", "b"}, "validate takes at most one directory"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.commandLine);
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
