/*
 * Feeds argument lists to the command line parser and checks the options for screenshots,
 * recording, quality and the render benchmark. A good list gives a filled command line, whose
 * derived answers (played in a window, run on the simulated clock) are checked too; a bad one
 * gives no command line and one exact error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

TEST(RunModesCommandLineTest, ReadsTheScreenshotRecordQualityAndBenchmarkOptions) {
  const auto shot = app::ParseCommandLine({"--screenshot", "out/a.png", "--at", "7.5", "--quality", "low"});
  // These asserts stop the test with the parser's message, because the lines after them
  // dereference the result.
  ASSERT_TRUE(shot.commandLine) << shot.error;
  EXPECT_EQ(shot.commandLine->screenshot, "out/a.png");
  EXPECT_DOUBLE_EQ(shot.commandLine->screenshotAt, 7.5);
  EXPECT_EQ(shot.commandLine->quality, engine::RenderQuality::Low);
  EXPECT_FALSE(shot.commandLine->PlaysInWindow());
  EXPECT_TRUE(shot.commandLine->RunsOnSimulatedClock());

  const auto record = app::ParseCommandLine({"--record", "play.script"});
  ASSERT_TRUE(record.commandLine) << record.error;
  EXPECT_EQ(record.commandLine->record, "play.script");
  EXPECT_TRUE(record.commandLine->PlaysInWindow());
  EXPECT_TRUE(record.commandLine->RunsOnSimulatedClock()) << "a recorded run must replay exactly";
  // The plain command line is the counterpart: without a recording, play in the window does not
  // use the simulated clock.
  EXPECT_FALSE(app::ParseCommandLine({}).commandLine->RunsOnSimulatedClock());

  const auto bench = app::ParseCommandLine({"--bench-render", "--quality", "high"});
  ASSERT_TRUE(bench.commandLine) << bench.error;
  EXPECT_TRUE(bench.commandLine->benchRender);
  // No size was given, so 1280 by 720 is the benchmark's default; the next case shows that an
  // explicit width replaces it.
  EXPECT_EQ(bench.commandLine->width, 1280);
  EXPECT_EQ(bench.commandLine->height, 720);
  EXPECT_EQ(bench.commandLine->quality, engine::RenderQuality::High);
  const auto sized = app::ParseCommandLine({"--bench-render", "--width", "640", "--height", "360"});
  EXPECT_EQ(sized.commandLine->width, 640);
  EXPECT_FALSE(app::ParseCommandLine({}).commandLine->quality);
}

TEST(RunModesCommandLineTest, BadRunModeArgumentsGiveOneClearLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The three bad times fail differently, as a negative number, a word and an infinite value, yet
  // share one message. Pairs that exclude each other are named in the message.
  const std::vector<Case> cases = {
      {{"--screenshot"}, "--screenshot needs a file"},
      {{"--screenshot", "a.png"}, "--screenshot and --at go together"},
      {{"--at", "2"}, "--screenshot and --at go together"},
      {{"--screenshot", "a.png", "--at", "-1"}, "--at needs a game time in seconds (0 or more)"},
      {{"--screenshot", "a.png", "--at", "soon"}, "--at needs a game time in seconds (0 or more)"},
      {{"--screenshot", "a.png", "--at", "inf"}, "--at needs a game time in seconds (0 or more)"},
      {{"--record"}, "--record needs a file"},
      {{"--quality", "medium"}, "--quality needs high or low"},
      {{"--quality"}, "--quality needs high or low"},
      {{"--headless", "--screenshot", "a.png", "--at", "1"}, "--headless and --screenshot do not go together"},
      {{"--record", "r.txt", "--bench-render"}, "--record and --bench-render do not go together"},
      {{"--record", "r.txt", "--script", "s.txt"}, "--record records play by hand: it takes no --script"},
      {{"--bench-render", "--bench-render"}, "--bench-render is given more than once"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.commandLine) << c.error;
    // The whole text is compared, so a reworded message has to be changed here as well.
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(RunModesCommandLineTest, TheUsageNamesEveryRunMode) {
  // The two leading spaces belong to the match: an option mentioned within a sentence, after a
  // single space, does not count.
  for (const char* option : {"  --screenshot FILE --at T", "  --record FILE", "  --quality Q", "  --bench-render"}) {
    EXPECT_NE(app::UsageText().find(option), std::string::npos) << option;
  }
}

}  // namespace
