#include <optional>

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

TEST(InputScriptTest, TheSocialSdkHidesAndShowsTheGame) {
  const auto parsed = app::ParseInputScript("2 sdk-hide\n2.5 sdk-show  # back\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  ASSERT_EQ(parsed.actions.size(), 2u);
  EXPECT_EQ(parsed.actions[0].kind, Kind::SdkHide);
  EXPECT_DOUBLE_EQ(parsed.actions[0].time, 2.0);
  EXPECT_EQ(parsed.actions[1].kind, Kind::SdkShow);
  EXPECT_EQ(parsed.actions[1].line, 2);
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
      {"1 jump\n", "line 1: unknown action 'jump' (down, move, up, cancel, tap, aim, slide, sdk-hide, sdk-show, quit)"},
      {"1 up now\n", "line 1: unexpected 'now' after up"},
      {"1 sdk-hide 2\n", "line 1: unexpected '2' after sdk-hide"},
      {"# ok\n2 tap\n", "line 2: tap needs the name of an interface object"},
      {"1 down 1 nan\n", "line 1: down needs X and Y in pixels"},
      {"1 \x7f\xc3\xa9\n", R"(line 1: unknown action '\x7F\xC3\xA9' (down, move, up, cancel, tap, aim, slide, sdk-hide, sdk-show, quit))"},
      {"\x01\x02 up\n", R"(line 1: expected a time in seconds, got '\x01\x02')"},
      {"1 up 'x'\n", R"(line 1: unexpected '\'x\'' after up)"},
      {"1 aim\n", "line 1: aim needs its length in seconds, a positive number, before the target"},
      {"1 aim 0 Scenery/Sign\n", "line 1: aim needs its length in seconds, a positive number, before the target"},
      {"1 aim -2 Scenery/Sign\n", "line 1: aim needs its length in seconds, a positive number, before the target"},
      {"1 aim inf Scenery/Sign\n", "line 1: aim needs its length in seconds, a positive number, before the target"},
      {"1 aim 1.5s Scenery/Sign\n", "line 1: aim needs its length in seconds, a positive number, before the target"},
      {"1 aim 2   # no target\n", "line 1: aim needs a target: an object path or @ID"},
      {"1 aim 2 Scenery//Sign\n", "line 1: aim target 'Scenery//Sign' has an empty name in its path"},
      {"1 aim 2 Scenery/\n", "line 1: aim target 'Scenery/' has an empty name in its path"},
      {"1 aim 2 @\n", "line 1: aim target '@' needs a placement id (a whole number) after @"},
      {"1 aim 2 @x/Head\n", "line 1: aim target '@x/Head' needs a placement id (a whole number) after @"},
      {"1 aim 2 @-3\n", "line 1: aim target '@-3' needs a placement id (a whole number) after @"},
      {"1 aim 2 @99999999999\n", "line 1: aim target '@99999999999' needs a placement id (a whole number) after @"},
      {"1 aim 2 @17/\n", "line 1: aim target '@17/' needs a name after the /"},
      // A line timed inside a running aim would act while its finger is down.
      {"10 aim 1.5 Scenery/Sign\n11.4 up\n", "line 2: inside the aim of line 1, which runs until 11.5 s"},
      {"10 aim 1.5 Scenery/Sign\n10 quit\n", "line 2: inside the aim of line 1, which runs until 11.5 s"},
      {"1 aim 5 A\n6 aim 1 B\n# c\n6.5 tap Play\n", "line 4: inside the aim of line 2, which runs until 7 s"},
      {"1 slide\n", "line 1: slide needs the name of a slider and a value from 0 to 1"},
      {"1 slide 0.5\n", "line 1: slide needs the name of a slider and a value from 0 to 1"},
      {"1 slide AimSensSlider   # no value\n", "line 1: slide needs the name of a slider and a value from 0 to 1"},
      {"1 slide AimSensSlider 1.5\n", "line 1: slide value '1.5' is not a number from 0 to 1"},
      {"1 slide AimSensSlider -0.1\n", "line 1: slide value '-0.1' is not a number from 0 to 1"},
      {"1 slide AimSensSlider half\n", "line 1: slide value 'half' is not a number from 0 to 1"},
      {"1 slide AimSensSlider nan\n", "line 1: slide value 'nan' is not a number from 0 to 1"},
      {"1 slide AimSensSlider 0.5%\n", "line 1: slide value '0.5%' is not a number from 0 to 1"},
      // A slide holds its finger down as an aim does.
      {"10 slide AimSensSlider 0.5\n10.2 tap Play\n", "line 2: inside the slide of line 1, which runs until 10.25 s"},
      {"10 slide A 0\n10 slide B 1\n", "line 2: inside the slide of line 1, which runs until 10.25 s"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseInputScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    EXPECT_TRUE(parsed.actions.empty());
  }
}

TEST(InputScriptTest, AnAimTakesItsLengthAndTheRestOfTheLineAsItsTarget) {
  struct Case {
    const char* script;
    double seconds;
    const char* text;
    std::optional<int> placement;
    const char* path;
  };
  const Case cases[] = {
      {"12 aim 1.5 Scenery/Sign\n", 1.5, "Scenery/Sign", std::nullopt, "Scenery/Sign"},
      {"12 aim 2 Level/Barrels/Barrel 2   # the second\n", 2.0, "Level/Barrels/Barrel 2", std::nullopt,
       "Level/Barrels/Barrel 2"},
      {"12 aim 0.25 Crate\r\n", 0.25, "Crate", std::nullopt, "Crate"},
      {"12 aim 1 @17\n", 1.0, "@17", 17, ""},
      {"12 aim 1 @17/Head\n", 1.0, "@17/Head", 17, "Head"},
      {"12 aim 1 @3/Left Arm\n", 1.0, "@3/Left Arm", 3, "Left Arm"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseInputScript(c.script);
    ASSERT_TRUE(parsed.Ok()) << c.script << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 1u) << c.script;
    const app::ScriptAction& aim = parsed.actions[0];
    EXPECT_EQ(aim.kind, Kind::Aim) << c.script;
    EXPECT_DOUBLE_EQ(aim.time, 12.0) << c.script;
    EXPECT_DOUBLE_EQ(aim.seconds, c.seconds) << c.script;
    EXPECT_EQ(aim.target.text, c.text) << c.script;
    EXPECT_EQ(aim.target.placement, c.placement) << c.script;
    EXPECT_EQ(aim.target.path, c.path) << c.script;
  }
}

TEST(InputScriptTest, TheLineAfterAnAimOrASlideMayComeAtItsEnd) {
  const auto parsed =
      app::ParseInputScript("10 aim 1.5 Scenery/Sign\n11.5 aim 1 @2\n12.5 slide A 1\n12.75 slide B 0\n13 quit\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(parsed.actions.size(), 5u);
}

TEST(InputScriptTest, ASlideTakesTheLastWordAsItsValueAndTheRestAsTheSlidersName) {
  struct Case {
    const char* script;
    const char* name;
    double value;
  };
  const Case cases[] = {
      {"3 slide AimSensSlider 0.5\n", "AimSensSlider", 0.5},
      {"3 slide Aim Sens Slider 1   # right end\n", "Aim Sens Slider", 1.0},
      {"3 slide Volume\t0\r\n", "Volume", 0.0},
      {"3 slide  Wide   gaps  0.25  \n", "Wide   gaps", 0.25},
      {"3 slide Level 2 1e-1\n", "Level 2", 0.1},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseInputScript(c.script);
    ASSERT_TRUE(parsed.Ok()) << c.script << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 1u) << c.script;
    const app::ScriptAction& slide = parsed.actions[0];
    EXPECT_EQ(slide.kind, Kind::Slide) << c.script;
    EXPECT_DOUBLE_EQ(slide.time, 3.0) << c.script;
    EXPECT_EQ(slide.name, c.name) << c.script;
    EXPECT_DOUBLE_EQ(slide.value, c.value) << c.script;
    EXPECT_DOUBLE_EQ(slide.seconds, app::kSlideSeconds) << c.script;
  }
}

}  // namespace
