/*
 * Feeds short script texts to app::ParseInputScript and checks what comes back: either a list of
 * actions or one error text. Two script forms go through the same function. Timed lines start with
 * seconds, as in "1 up", while recorded lines start with a keyword such as frame or pointer and
 * make parsed.recorded true. The accepting tests stop on Ok() and on the action count before they
 * index the list; the rejecting tests walk tables that pair a script with its exact message. No
 * action is carried out here, and the tests share no state.
 */
#include <optional>

#include <gtest/gtest.h>

#include "app/input_script.h"

namespace {

using Kind = app::ScriptAction::Kind;

// The script has eight lines but yields six actions, because the comment line and the blank line
// produce none. The two lines at 2.5 also show that equal times are accepted: only a decrease is
// an error.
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
  // A fatal check, since the indexing below would read past the end of a shorter list.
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

// Both actions consist of a time and a word alone. An argument after them is an error, which the
// table of malformed lines covers with "1 sdk-hide 2".
TEST(InputScriptTest, TheSocialSdkHidesAndShowsTheGame) {
  const auto parsed = app::ParseInputScript("2 sdk-hide\n2.5 sdk-show  # back\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  ASSERT_EQ(parsed.actions.size(), 2u);
  EXPECT_EQ(parsed.actions[0].kind, Kind::SdkHide);
  EXPECT_DOUBLE_EQ(parsed.actions[0].time, 2.0);
  EXPECT_EQ(parsed.actions[1].kind, Kind::SdkShow);
  EXPECT_EQ(parsed.actions[1].line, 2);
}

// The whole message is compared, so a change of wording in the parser, or a new action in its list
// of known ones, has to be repeated in this table.
TEST(InputScriptTest, AMalformedLineNamesItsNumberAndNothingRuns) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Unprintable bytes and quotes from the script appear escaped in the message, so byte 0x7F is
  // shown as the four characters \x7F. The busy spans are start plus length: an aim at 10 for 1.5
  // runs until 11.5, so 11.4 is refused. In the script with aims at 1 and 6, the first ends
  // exactly when the second starts, which is allowed; the second runs until 7 and rejects the tap
  // at 6.5.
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
    // Some scripts, such as "1 up" followed by "0.5 up", have a good line before the bad one. The
    // list must still be empty, so a caller can't play the first half of a broken script.
    EXPECT_TRUE(parsed.actions.empty());
  }
}

// The target is kept twice: text holds it as written, and placement and path hold its parts.
// "@17/Head" splits into placement 17 and path "Head", "@17" leaves the path empty, and a target
// without @ has no placement and a path equal to its text.
TEST(InputScriptTest, AnAimTakesItsLengthAndTheRestOfTheLineAsItsTarget) {
  struct Case {
    const char* script;
    double seconds;
    const char* text;
    std::optional<int> placement;
    const char* path;
  };
  // Names may contain spaces, so the target runs to the end of the line, less a trailing comment,
  // the blanks before it and a carriage return.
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

// Each line starts exactly when the one before it ends: 10 + 1.5 = 11.5, 11.5 + 1 = 12.5, 12.5 +
// 0.25 = 12.75 and 12.75 + 0.25 = 13. These values are exact in binary, so the test sits on the
// boundary itself and would fail if the end of the span counted as busy.
TEST(InputScriptTest, TheLineAfterAnAimOrASlideMayComeAtItsEnd) {
  const auto parsed =
      app::ParseInputScript("10 aim 1.5 Scenery/Sign\n11.5 aim 1 @2\n12.5 slide A 1\n12.75 slide B 0\n13 quit\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_EQ(parsed.actions.size(), 5u);
}

// Splitting at the last word lets a name hold spaces and even end in a number: "Level 2 1e-1" is
// the name "Level 2" with the value 0.1.
TEST(InputScriptTest, ASlideTakesTheLastWordAsItsValueAndTheRestAsTheSlidersName) {
  struct Case {
    const char* script;
    const char* name;
    double value;
  };
  // Blanks around the name are dropped but those inside it stay, as in "Wide   gaps", and a tab
  // separates the value as well as a space does.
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
    // A slide line has no length of its own, so the action gets the fixed one. The messages above,
    // with a slide at 10 busy until 10.25, depend on the same length.
    EXPECT_DOUBLE_EQ(slide.seconds, app::kSlideSeconds) << c.script;
  }
}

}  // namespace

namespace {

TEST(RecordedScriptTest, ReadsTheSeedFramesScreenSizesAndEveryFingersEvents) {
  const auto parsed = app::ParseInputScript(
      "# recorded\n"
      "seed 18446744073709551615\n"
      "screen 1280 720\n"
      "frame 0.016666668\n"
      "pointer 0 down 640.5 359.25\n"
      "pointer 2 move 1e-3 7\n"
      "frame 0\n"
      "pointer 0 up   # lifted\n"
      "pointer 2 cancel\n"
      "frame 0.3333\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_TRUE(parsed.recorded);
  // The largest unsigned 64-bit number, which would be lost if the seed passed through a signed or
  // floating-point type.
  EXPECT_EQ(parsed.seed, 18446744073709551615u);
  ASSERT_EQ(parsed.actions.size(), 8u);
  EXPECT_EQ(parsed.actions[0].kind, Kind::Screen);
  EXPECT_EQ(parsed.actions[0].screen, glm::ivec2(1280, 720));
  EXPECT_EQ(parsed.actions[1].kind, Kind::Frame);
  // EXPECT_EQ is deliberate for the deltas: EXPECT_FLOAT_EQ would also accept neighbouring floats,
  // while this asks for the identical value.
  EXPECT_EQ(parsed.actions[1].delta, 1.0f / 60.0f) << "the shortest text of a float reads back as that float";
  EXPECT_EQ(parsed.actions[2].kind, Kind::Pointer);
  EXPECT_EQ(parsed.actions[2].finger, 0);
  EXPECT_EQ(parsed.actions[2].stage, engine::TouchPhase::Began);
  EXPECT_EQ(parsed.actions[2].position, glm::vec2(640.5f, 359.25f));
  EXPECT_EQ(parsed.actions[3].finger, 2);
  EXPECT_EQ(parsed.actions[3].stage, engine::TouchPhase::Moved);
  EXPECT_EQ(parsed.actions[3].position, glm::vec2(0.001f, 7.0f));
  EXPECT_EQ(parsed.actions[4].delta, 0.0f);
  EXPECT_EQ(parsed.actions[5].stage, engine::TouchPhase::Ended);
  EXPECT_EQ(parsed.actions[5].line, 8);
  EXPECT_EQ(parsed.actions[6].stage, engine::TouchPhase::Canceled);
  EXPECT_EQ(parsed.actions[7].delta, 0.3333f);
}

// A seed line belongs to both forms, so it must not decide which one the script is; the first
// timed or recorded line does that.
TEST(RecordedScriptTest, ATimedScriptMayCarryASeedAndStaysTimed) {
  const auto parsed = app::ParseInputScript("seed 7\n1 down 5 5\n2 up\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  EXPECT_FALSE(parsed.recorded);
  EXPECT_EQ(parsed.seed, 7u);
  EXPECT_EQ(parsed.actions.size(), 2u);
}

TEST(RecordedScriptTest, AMalformedRecordedLineNamesItsNumberAndNothingRuns) {
  struct Case {
    const char* script;
    const char* error;
  };
  // A first word that is not a recorded keyword is read as a time. That is why "x up" after a
  // frame line reports the bad time and not the mixing of forms. In "pointer down 1 2" the word
  // down stands where the finger id belongs, so the id is reported and not the stage.
  const Case cases[] = {
      {"seed\n", "line 1: seed needs a whole number (0 or more)"},
      {"seed -4\n", "line 1: seed needs a whole number (0 or more)"},
      {"seed 4.5\n", "line 1: seed needs a whole number (0 or more)"},
      {"seed 1\nframe 0.1\nseed 2\n", "line 3: the seed is given more than once"},
      {"seed 1 2\n", "line 1: unexpected '2' after seed"},
      {"frame\n", "line 1: frame needs its delta in seconds (0 or more)"},
      {"frame -0.1\n", "line 1: frame needs its delta in seconds (0 or more)"},
      {"frame nan\n", "line 1: frame needs its delta in seconds (0 or more)"},
      {"frame 1/60\n", "line 1: frame needs its delta in seconds (0 or more)"},
      {"frame 0.1 0.2\n", "line 1: unexpected '0.2' after frame"},
      {"screen 1280\n", "line 1: screen needs a width and a height in pixels (1 or more)"},
      {"screen 0 720\n", "line 1: screen needs a width and a height in pixels (1 or more)"},
      {"screen 1280.5 720\n", "line 1: screen needs a width and a height in pixels (1 or more)"},
      {"pointer down 1 2\n", "line 1: pointer needs a finger id (0 or more)"},
      {"pointer -1 down 1 2\n", "line 1: pointer needs a finger id (0 or more)"},
      {"pointer 0 tap 1 2\n", "line 1: pointer needs a stage (down, move, up, cancel), got 'tap'"},
      {"pointer 0\n", "line 1: pointer needs a stage (down, move, up, cancel), got ''"},
      {"pointer 0 down 5\n", "line 1: pointer down needs X and Y in pixels"},
      {"pointer 0 move x 5\n", "line 1: pointer move needs X and Y in pixels"},
      {"pointer 0 up 5 5\n", "line 1: unexpected '5' after pointer"},
      // The two kinds of script never mix: a timed line's time means nothing among recorded frames.
      {"frame 0.1\n2 up\n", "line 2: a timed line in a recorded script (recorded since line 1)"},
      {"1 down 5 5\npointer 0 up\n", "line 2: a recorded line in a timed script (timed since line 1)"},
      {"frame 0.1\nx up\n", "line 2: expected a time in seconds, got 'x'"},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseInputScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    EXPECT_TRUE(parsed.actions.empty());
    // The script with two seeds has already read a valid one when it fails, so this checks that an
    // error leaves no seed behind either.
    EXPECT_FALSE(parsed.seed);
  }
}

}  // namespace
