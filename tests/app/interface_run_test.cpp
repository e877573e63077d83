/*
 * Plays whole headless games from input scripts and judges them by the trace they leave, by exit
 * codes and by the text on stderr. A test may first fill the settings store, then builds a command
 * line with Headless, calls RunGame and afterwards filters the trace with Lines or TextsOf. The
 * store must be filled before the run and the trace read after it. The parameterised fixture at
 * the end extends recorded scenarios past the finish panel, once for a victory and once for a
 * defeat.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/services/settings_store.h"
#include "support/headless_run.h"

// Headless runs that use the loader's interface as a player would, tapping its controls by name.
namespace {

using ::testing::ElementsAre;
using testing_support::HeadlessRunTest;

class InterfaceRunTest : public HeadlessRunTest {
 protected:
  // Writes the values into the run's settings file before the run.
  void Stored(const std::vector<std::pair<std::string, int>>& values) {
    // The store is a local, so this handle is gone before the test starts its run on the same
    // file.
    auto store = engine::SettingsStore::Open(folder_ / "settings.db");
    for (const auto& [key, value] : values) store->SetInt(key, value);
  }

  // The trace's lines of one event, each as "field=value ..." of the given fields.
  std::vector<std::string> Lines(const std::string& event, const std::vector<std::string>& fields) {
    std::vector<std::string> found;
    for (const auto& line : Trace()) {
      if (line["event"] != event) continue;
      std::string text;
      for (const std::string& field : fields) {
        if (!text.empty()) text += " ";
        text += field + "=" + (line[field].is_string() ? line[field].get<std::string>() : line[field].dump());
      }
      found.push_back(text);
    }
    return found;
  }

  // The texts written into one label, in order.
  std::vector<std::string> TextsOf(const std::string& object) {
    std::vector<std::string> texts;
    for (const auto& line : Trace()) {
      // The event is tested first, so object and text are looked up only on lines that carry them.
      if (line["event"] == "Text" && line["object"] == object) texts.push_back(line["text"]);
    }
    return texts;
  }

  // Returns the whole file as one string; a file that can't be opened gives an empty string.
  static std::string Scenario(const std::string& name) {
    std::ifstream in(std::filesystem::path(RAILSHOT_TEST_DATA) / ".." / "scenarios" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The store starts with sound on, yet the run must write 0 back. With 4 completed levels stored,
// the three labels show 3, 4 and 5.
TEST_F(InterfaceRunTest, AStartIsMutedWhateverTheStoreHeldAndShowsTheLevelNumbers) {
  Stored({{"Sound", 1}, {"TotalCompletedLevels", 4}});
  ASSERT_EQ(app::RunGame(Headless("2 quit\n")), 0);

  EXPECT_THAT(Lines("Store", {"key", "value"}), ::testing::Contains("key=Sound value=0"));
  EXPECT_THAT(Lines("SoundSettingsHaveChanged", {"value"}), ElementsAre("value=0"));
  EXPECT_THAT(Lines("Shown", {"object", "active"}),
              ::testing::IsSupersetOf({"object=SoundIconOn active=false", "object=SoundIconOff active=true"}));
  EXPECT_THAT(TextsOf("SoundButtonInformation"), ::testing::IsEmpty()) << "the authored caption already says OFF";
  EXPECT_THAT(TextsOf("PreviousLevel"), ElementsAre("3"));
  EXPECT_THAT(TextsOf("CurrentLevel"), ElementsAre("4"));
  EXPECT_THAT(TextsOf("NextLevel"), ElementsAre("5"));
}

TEST_F(InterfaceRunTest, TheStartScreensSettingsButtonOpensTheSettings) {
  ASSERT_EQ(app::RunGame(Headless("2 tap SettingsButton\n"
                                  "3 quit\n")),
            0);
  // ElementsAre compares the complete history, so an extra layer change on the way would fail too.
  EXPECT_THAT(Lines("Layer", {"layer"}), ElementsAre("layer=None", "layer=MainLayer", "layer=SettingsLayer"));
  EXPECT_THAT(Lines("Shown", {"object", "active"}),
              ::testing::IsSupersetOf({"object=MainLayer active=false", "object=SettingsLayer active=true"}));
}

// The slider runs over 10..100 %: its middle is 55 %, a sensitivity of 0.0275, reached in whole percentages.
TEST_F(InterfaceRunTest, SlidingTheSensitivitySliderToItsMiddleSetsFiftyFivePercent) {
  ASSERT_EQ(app::RunGame(Headless("2 tap SettingsButton\n"
                                  "3 slide AimSensSlider 0.5\n"
                                  "4 quit\n")),
            0);
  const std::vector<std::string> texts = TextsOf("AimSensText");
  ASSERT_FALSE(texts.empty());
  // The drag passes through other percentages first, so only the last text and the last
  // sensitivity are compared with the target.
  EXPECT_EQ(texts.back(), "aim sens 55%");
  std::vector<double> sensitivity;
  for (const auto& line : Trace()) {
    if (line["event"] == "SensitivityHasChanged") sensitivity.push_back(line["value"].get<double>());
  }
  ASSERT_GT(sensitivity.size(), 1u) << "the handle is dragged over several frames";
  // One percent is 0.0275 / 55 = 0.0005, so this tolerance can't hide a slider that stopped one
  // percent off.
  EXPECT_NEAR(sensitivity.back(), 0.0275, 1e-6);
  EXPECT_THAT(Lines("TouchBegan", {}), ::testing::SizeIs(2)) << "one finger for the tap, one for the slide";
}

// These scripts are well formed, so the parser accepts them; the failure comes when the slide
// looks for its object during the run. It ends the run with exit code 2, and the captured stderr
// must hold that one message and nothing else.
TEST_F(InterfaceRunTest, ASlideOfAnythingButAnActiveSliderEndsTheRunNamingIt) {
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"AimSensText", "railshot: script line 2: interface object 'AimSensText' is not a slider\n"},
      {"NoSuchSlider", "railshot: script line 2: no active interface object named 'NoSuchSlider'\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunGame(Headless(std::string("2 tap SettingsButton\n3 slide ") + c.name + " 0.5\n")), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunGame(Headless("1 slide AimSensSlider 0.5\n")), 2) << "the settings are closed";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "railshot: script line 1: no active interface object named 'AimSensSlider'\n");
}

// The layer's controls are hidden until their slide-in shows them, so Resume is there to be pressed only after it.
TEST_F(InterfaceRunTest, TheSettingsOpenWithTheirControlsSlidInAndResumeLeavesThem) {
  // The two seconds between the taps leave time for the controls to slide in before Resume is
  // pressed.
  ASSERT_EQ(app::RunGame(Headless("2 tap SettingsButton\n"
                                  "4 tap ResumeButton\n"
                                  "5 quit\n")),
            0);
  EXPECT_THAT(Lines("Layer", {"layer"}),
              ElementsAre("layer=None", "layer=MainLayer", "layer=SettingsLayer", "layer=MainLayer"));
  EXPECT_THAT(Lines("Shown", {"object", "active"}),
              ::testing::IsSupersetOf({"object=ResumeButton active=true", "object=AutoSightButton active=true",
                                       "object=ResumeButton active=false"}));
}

TEST_F(InterfaceRunTest, TheGameplaySettingsButtonTakesTheShotAway) {
  ASSERT_EQ(app::RunGame(Headless("3 down 960 540\n"
                                  "3.1 up\n"
                                  "6 tap GameplaySettingsButton\n"
                                  "7 quit\n")),
            0);
  const std::vector<std::string> layers = Lines("Layer", {"layer"});
  ASSERT_FALSE(layers.empty());
  // Earlier layers and permissions aren't compared here; what counts is the state in which the run
  // ends.
  EXPECT_EQ(layers.back(), "layer=SettingsLayer");
  const std::vector<std::string> permission = Lines("PossibilityShotHasChanged", {"value"});
  ASSERT_FALSE(permission.empty());
  EXPECT_EQ(permission.back(), "value=false");
}

// One case of the finish panel test. script is a file name in the scenarios folder, and nextScene
// is written the way Lines prints it, as in "scene=3".
struct Ending {
  const char* name;
  const char* script;
  const char* status;
  const char* nextScene;
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class FinishPanelRunTest : public InterfaceRunTest, public ::testing::WithParamInterface<Ending> {};

// After a victory the stored next level, level 2 (scene 3), is played; after a defeat nothing was stored and the
// same level is played again.
TEST_P(FinishPanelRunTest, TheContinueButtonLoadsTheStoredLevel) {
  std::string script = Scenario(GetParam().script);
  // Removes the scenario's closing quit line in two cuts. From a text ending in "139 quit", the
  // first cut leaves "139" on the last line, and the second drops everything after the last
  // newline. The new lines can then follow, provided the scenario has no time later than 140,
  // since script times must not decrease.
  script = script.substr(0, script.rfind(" quit"));
  script = script.substr(0, script.rfind('\n') + 1);
  app::CommandLine commandLine = Headless(script + "140 tap ContinueButton\n150 quit\n");
  commandLine.scene = 2;
  commandLine.seed = 1;
  ASSERT_EQ(app::RunGame(commandLine), 0);

  EXPECT_THAT(Lines("FinishPanel", {"shown", "status"}),
              ElementsAre(std::string("shown=true status=") + GetParam().status, "shown=false status=" +
                                                                                     std::string(GetParam().status)));
  // The first load is the level the command line asked for, and the second is the one the button
  // started.
  EXPECT_THAT(Lines("LoadProcessComplete", {"scene"}), ElementsAre("scene=2", GetParam().nextScene));
  EXPECT_EQ(Trace().back()["status"], "InProgress") << "a fresh level";
  for (const std::string& line : Lines("Log", {"level", "text"})) EXPECT_FALSE(line.starts_with("level=error")) << line;
}

// The last argument names each test after its case. The name has to be plain letters and digits,
// which a status such as "AWESOME!" is not.
INSTANTIATE_TEST_SUITE_P(Endings, FinishPanelRunTest,
                         ::testing::Values(Ending{"Victory", "level1-win.script", "AWESOME!", "scene=3"},
                                           Ending{"Defeat", "level1-lose.script", "Defeat", "scene=2"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
