/*
 * Checks how argument lists become a CommandLine or a one-line error. Each test passes a list of
 * arguments to ParseCommandLine, which returns a result with a commandLine on success and an error
 * text on refusal. The first tests read the accepted options, the defaults and the modes back from
 * commandLine; the last runs a table of refused lists and compares the exact wording. The usage
 * texts are searched for the same options and defaults, so help and parser have to change
 * together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/services/quoted_input.h"

namespace {

using Mode = app::CommandLine::Mode;

TEST(CommandLineTest, ReadsTheHeadlessContract) {
  // Each option here gets a value other than its default, so a value that was parsed but not
  // stored would show. The lone dash after --trace has to pass as a value, not as an unknown
  // option.
  const auto parsed = app::ParseCommandLine({"--headless", "--scene", "3", "--script", "s.txt", "--trace", "-",
                                             "--settings", "/tmp/s.db", "--seed", "42", "--max-seconds", "2.5",
                                             "--width", "800", "--height", "600"});
  // ASSERT, not EXPECT: the next line dereferences commandLine, which is empty when parsing fails.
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

TEST(CommandLineTest, TheSocialSdkIsOfflineUnlessToldToFail) {
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->socialSdk, app::CommandLine::SocialSdk::Offline);
  EXPECT_EQ(app::ParseCommandLine({"--social-sdk", "offline"}).commandLine->socialSdk,
            app::CommandLine::SocialSdk::Offline);
  EXPECT_EQ(app::ParseCommandLine({"--headless", "--social-sdk", "failing"}).commandLine->socialSdk,
            app::CommandLine::SocialSdk::Failing);
  // The two leading spaces and the trailing one tie the match to the option's own entry in the
  // list, not to a mention in running text.
  EXPECT_NE(app::UsageText().find("  --social-sdk MODE "), std::string::npos);
}

TEST(CommandLineTest, ModesAndDefaults) {
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->mode, Mode::Play);
  // A window opens at 1280x720; a headless screen has the interface's reference size, in which scripts point.
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->width, 1280);
  EXPECT_EQ(app::ParseCommandLine({}).commandLine->height, 720);
  EXPECT_EQ(app::ParseCommandLine({"--headless"}).commandLine->width, 1920);
  EXPECT_EQ(app::ParseCommandLine({"--headless"}).commandLine->height, 1080);
  EXPECT_EQ(app::ParseCommandLine({"--width", "640", "--height", "480"}).commandLine->width, 640);
  // Without --fps the field tests as false, which tells "not given" apart from a rate; 0 itself is
  // refused below.
  EXPECT_FALSE(app::ParseCommandLine({}).commandLine->fps);
  EXPECT_FALSE(app::ParseCommandLine({}).commandLine->gles);
  EXPECT_EQ(app::ParseCommandLine({"--fps", "30"}).commandLine->fps, 30);
  EXPECT_TRUE(app::ParseCommandLine({"--gles"}).commandLine->gles);
  EXPECT_NE(app::UsageText().find("(default 1280x720; 1920x1080 headless)"), std::string::npos);
  EXPECT_EQ(app::ParseCommandLine({"--help"}).commandLine->mode, Mode::Help);
  EXPECT_EQ(app::ParseCommandLine({"--version"}).commandLine->mode, Mode::Version);
  const auto validate = app::ParseCommandLine({"validate", "content"});
  EXPECT_EQ(validate.commandLine->mode, Mode::Validate);
  EXPECT_EQ(validate.commandLine->validateDirectory, "content");
  // The directory is optional: validate alone still parses, and the field stays unset.
  EXPECT_FALSE(app::ParseCommandLine({"validate"}).commandLine->validateDirectory);
  // After validate, both help spellings select that command's own help and are not taken for a
  // directory name.
  for (const char* help : {"--help", "-h"}) {
    const auto validateHelp = app::ParseCommandLine({"validate", help});
    ASSERT_TRUE(validateHelp.commandLine) << validateHelp.error;
    EXPECT_EQ(validateHelp.commandLine->mode, Mode::ValidateHelp) << help;
    EXPECT_FALSE(validateHelp.commandLine->validateDirectory) << help;
  }
  EXPECT_TRUE(app::ValidateUsageText().starts_with("Usage: railshot validate [DIR]\n"));
}

TEST(CommandLineTest, BadArgumentsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Ten megabytes, to show that an error quotes a bounded piece of its input however long the
  // argument is.
  const std::string huge(10 * 1024 * 1024, 'x');
  // Where two things are wrong, the first in order is reported: --height 0 is named although
  // --width 10 is also below 16. Repeats are found with other options between them, and -h counts
  // as --help. In the long case the two dashes use up two characters of the quoting limit, so
  // kQuotedInputLimit - 2 x's remain before the dots.
  const Case cases[] = {
      {{"--scene"}, "--scene needs a build index (1 or more)"},
      {{"--scene", "-1"}, "--scene needs a build index (1 or more)"},
      {{"--scene", "0"}, "--scene needs a build index (1 or more)"},
      {{"--seed", "x"}, "--seed needs a whole number (0 or more)"},
      {{"--max-seconds", "inf"}, "--max-seconds needs a number of seconds (0 or more)"},
      {{"--width", "800"}, "--width and --height go together"},
      {{"--height", "0", "--width", "10"}, "--height needs a size in pixels (16 to 16384)"},
      {{"--fly"}, "unknown option '--fly' (see --help)"},
      {{"--fps"}, "--fps needs a number of frames per second (1 to 1000)"},
      {{"--fps", "0"}, "--fps needs a number of frames per second (1 to 1000)"},
      {{"--fps", "1001"}, "--fps needs a number of frames per second (1 to 1000)"},
      {{"--fps", "60.5"}, "--fps needs a number of frames per second (1 to 1000)"},
      {{"--gles", "--gles"}, "--gles is given more than once"},
      {{"--social-sdk"}, "--social-sdk needs offline or failing"},
      {{"--social-sdk", "Failing"}, "--social-sdk needs offline or failing"},
      {{"--social-sdk", "facebook"}, "--social-sdk needs offline or failing"},
      {{"--social-sdk", "failing", "--social-sdk", "offline"}, "--social-sdk is given more than once"},
      {{"--fly\x01\xff'\n"}, R"(unknown option '--fly\x01\xFF\'\n' (see --help))"},
      {{"--" + huge}, "unknown option '--" + std::string(engine::kQuotedInputLimit - 2, 'x') + "'... (see --help)"},
      {{"validate", "a", "b"}, "validate takes at most one directory"},
      {{"validate", "--fast"}, "unknown option '--fast' for validate (see validate --help)"},
      {{"--seed", "1", "--headless", "--seed", "2"}, "--seed is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"-h", "--help"}, "--help is given more than once"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.commandLine);
    // The argument is cut to 40 characters so that the huge one does not flood the failure note.
    EXPECT_EQ(parsed.error, c.error) << c.arguments.front().substr(0, 40);
  }
}

}  // namespace
