#include <gtest/gtest.h>

#include "app/input_script.h"

namespace {

using Kind = app::ScriptAction::Kind;

TEST(InputScriptTest, ReadsEveryActionWithCommentsAndBlankLines) {
  const auto parsed = app::ParseInputScript(
      "# start\n"
      "0.5 tap Start Button\n"
      "\n"
      "1 down 960 540   # aim\n"
      "1.25 move 1000.5 540\n"
      "2.5 up\n"
      "2.5 cancel\n"
      "3 quit\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  ASSERT_EQ(parsed.actions.size(), 6u);
  EXPECT_EQ(parsed.actions[0].kind, Kind::Tap);
  EXPECT_EQ(parsed.actions[0].name, "Start Button");
  EXPECT_EQ(parsed.actions[1].kind, Kind::Down);
  EXPECT_EQ(parsed.actions[1].position, glm::vec2(960, 540));
  EXPECT_EQ(parsed.actions[1].line, 4);
  EXPECT_FLOAT_EQ(parsed.actions[2].position.x, 1000.5f);
  EXPECT_EQ(parsed.actions[5].kind, Kind::Quit);
  EXPECT_DOUBLE_EQ(parsed.actions[5].time, 3.0);
}

TEST(InputScriptTest, AMalformedLineNamesItsNumberAndNothingRuns) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"1 down 5\n", "line 1: down needs X and Y in pixels"},
      {"1 up\n0.5 up\n", "line 2: times must not decrease"},
      {"x up\n", "line 1: expected a time in seconds, got 'x'"},
      {"-1 up\n", "line 1: expected a time in seconds, got '-1'"},
      {"1\n", "line 1: expected an action after the time"},
      {"1 jump\n", "line 1: unknown action 'jump' (down, move, up, cancel, tap, quit)"},
      {"1 up now\n", "line 1: unexpected 'now' after up"},
      {"# ok\n2 tap\n", "line 2: tap needs the name of an interface object"},
      {"1 down 1 nan\n", "line 1: down needs X and Y in pixels"},
      {"1 \x7f\xc3\xa9\n", R"(line 1: unknown action '\x7F\xC3\xA9' (down, move, up, cancel, tap, quit))"},
      {"\x01\x02 up\n", R"(line 1: expected a time in seconds, got '\x01\x02')"},
      {"1 up 'x'\n", R"(line 1: unexpected '\'x\'' after up)"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseInputScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    EXPECT_TRUE(parsed.actions.empty());
  }
}

}  // namespace
