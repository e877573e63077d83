/*
 * Plays whole games without a window and checks the trace they leave. The fixture writes a touch
 * script into a folder of its own and builds a headless CommandLine around it; RunGame plays the
 * script at a fixed frame length, and Trace reads the JSON lines back for the test to filter. One
 * test steps a GameRun by hand to look at the camera in the middle of a run. The settings file
 * stays between runs of one test, so a second run finds what the first stored. The last tests run
 * the validate command on content folders and read its printed report.
 */
#include <filesystem>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/game_session.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"

namespace {

namespace fs = std::filesystem;

// A folder for each test, emptied before and removed after, so the first run of a test starts
// without stored settings.
class HeadlessRunTest : public ::testing::Test {
 protected:
  // The process number keeps tests that run in parallel processes apart. Removing the folder first
  // clears what an earlier process with the same number may have left.
  HeadlessRunTest() : folder_(fs::path(::testing::TempDir()) / ("railshot-run-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~HeadlessRunTest() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // run opens the file.
    std::ofstream(path) << text;
    return path;
  }

  // Fills the fields directly, without the parser. It sets no time limit, so the script has to end
  // in quit unless the test sets maxSeconds or expects the run to fail. Calling it again in one
  // test replaces the script but keeps the same trace and settings paths.
  app::CommandLine Headless(const std::string& script) {
    app::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.script = Write("script.txt", script).string();
    commandLine.trace = (folder_ / "trace.jsonl").string();
    commandLine.settings = (folder_ / "settings.db").string();
    return commandLine;
  }

  std::vector<nlohmann::json> Trace() {
    std::ifstream in(folder_ / "trace.jsonl");
    std::vector<nlohmann::json> lines;
    // A malformed line makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path folder_;
  engine::LogCapture quiet_;  // the runs' info lines are checked through the trace
};

// Tap the start screen, then touch once in the level.
constexpr const char* kChainScript =
    "3 down 960 300\n"
    "3.1 up\n"
    "7 down 960 540\n"
    "7.2 up\n"
    "9 quit\n";

// The first touch, at 3 s, is the tap that leaves the start screen; the second, at 7 s, falls in
// the loaded level and starts the round. No settings exist yet, so each setting is created with a
// log line and written once.
TEST_F(HeadlessRunTest, StartScreenTapLoadsTheStoredLevelAndTheFirstTouchStartsTheRound) {
  ASSERT_EQ(app::RunGame(Headless(kChainScript)), 0);
  const auto trace = Trace();
  std::vector<std::string> milestones;
  std::vector<std::pair<std::string, int>> stores;
  std::vector<std::string> creationLines;
  // Not a possible frame number, so a run in which the round never starts fails the check below.
  int roundStartFrame = -1;
  int latestFrame = 0;
  bool inFrameOrder = true;
  for (const auto& line : trace) {
    const std::string event = line["event"];
    const int frame = line["frame"];
    // Several lines may share a frame, so equal numbers pass; a number smaller than the one before
    // it clears the flag for good.
    inFrameOrder = inFrameOrder && frame >= latestFrame;
    latestFrame = frame;
    if (event == "RoundHasStarted") roundStartFrame = frame;
    if (event == "LoadProcessComplete") milestones.push_back(event + " " + std::to_string(int(line["scene"])));
    if (event == "RoundHasStarted" || event == "Summary") milestones.push_back(event);
    if (event == "Store") stores.emplace_back(line["key"], line["value"]);
    if (event == "Log" && line["level"] == "info") creationLines.push_back(line["text"]);
  }
  // Scene 1 is the start screen and scene 2 the first level. The Summary has to be the last
  // milestone.
  EXPECT_EQ(milestones, (std::vector<std::string>{"LoadProcessComplete 1", "LoadProcessComplete 2", "RoundHasStarted",
                                                  "Summary"}));
  EXPECT_EQ(stores, (std::vector<std::pair<std::string, int>>{
                        {"Sound", 0}, {"Vibration", 1}, {"Level", 2}, {"TotalCompletedLevels", 1}, {"Autosight", 1}}));
  EXPECT_EQ(creationLines, (std::vector<std::string>{"New parameter was created in memory:Sound",
                                                     "New parameter was created in memory:Vibration",
                                                     "New parameter was created in memory:Level",
                                                     "New parameter was created in memory:TotalCompletedLevels",
                                                     "New parameter was created in memory:Autosight"}));
  const auto& summary = trace.back();
  EXPECT_EQ(summary["scene"], 2);
  EXPECT_EQ(summary["status"], "InProgress");
  EXPECT_EQ(summary["lives"], 3);
  // 7 s times 60 frames a second is frame 420: the touch takes effect in its own frame, not in the
  // next one.
  EXPECT_EQ(roundStartFrame, 420) << "in the frame of the touch scripted at 7 s, 60 frames a second";
  EXPECT_TRUE(inFrameOrder) << "every line carries the frame it was written in";
}

TEST_F(HeadlessRunTest, ASecondRunFindsItsSettingsAndRepeatsTheSameTrace) {
  ASSERT_EQ(app::RunGame(Headless(kChainScript)), 0);
  // Read before the second run, which writes its trace to the same path.
  const auto first = Trace();
  ASSERT_EQ(app::RunGame(Headless(kChainScript)), 0);
  const auto second = Trace();
  int stores = 0;
  // The comparison adds 1 for each Store line and 0 for the others.
  for (const auto& line : second) stores += line["event"] == "Store";
  EXPECT_EQ(stores, 1) << "only the sound switch is written again";
  // Without the first run's creation lines and writes, the rest of the run is the same, frame for frame.
  auto withoutSettings = [](const std::vector<nlohmann::json>& lines) {
    std::vector<nlohmann::json> kept;
    for (const auto& line : lines) {
      // Log lines go as well, since the creation messages appear only while the settings file is
      // new.
      if (line["event"] != "Store" && line["event"] != "Log") kept.push_back(line);
    }
    return kept;
  };
  EXPECT_EQ(withoutSettings(first), withoutSettings(second));
}

// Into level 1, start the round, and at the shooting position hold a touch for 1.2 s while dragging 200 px right.
constexpr const char* kAimAndFireScript =
    "3 down 960 300\n"
    "3.1 up\n"
    "7 down 960 540\n"
    "7.2 up\n"
    "13 down 960 540\n"
    "13.2 move 1060 540\n"
    "13.4 move 1160 540\n"
    "14.2 up\n"
    "15 quit\n";

TEST_F(HeadlessRunTest, TheCharacterWalksToItsShootingPositionWhereAHeldDraggedTouchAimsZoomsAndFires) {
  ASSERT_EQ(app::RunGame(Headless(kAimAndFireScript)), 0);
  std::vector<std::string> walk;
  std::vector<nlohmann::json> shot;
  for (const auto& line : Trace()) {
    const std::string event = line["event"];
    // Lines that name no object, such as the shots, pass this check.
    if (line.contains("object") && line["object"] != "Character") continue;  // the enemies walk too
    if (event == "RoundHasStarted" || event == "StartMoving" || event == "MovingStopped" || event == "BulletLoss") {
      walk.push_back(event + (line.contains("object") ? " " + line["object"].get<std::string>() : ""));
    } else if (event == "ReachingPoint" || event == "StoppedAtPoint") {
      walk.push_back(event + " " + line["point"].get<std::string>());
    } else if (event == "ControllerModeHasChanged") {
      // A shot has other stages between its start and its end; they are left out, so one touch
      // gives two entries here.
      walk.push_back(event + " " + line["mode"].get<std::string>());
    } else if (event == "MakeShotFromWeapon" && (line["stage"] == "Began" || line["stage"] == "Ended")) {
      walk.push_back(event + " " + line["stage"].get<std::string>());
      shot.push_back(line);
    }
  }
  EXPECT_EQ(walk, (std::vector<std::string>{
                      "RoundHasStarted", "ControllerModeHasChanged Moving", "StartMoving Character",
                      "ReachingPoint Gate", "ReachingPoint FirstPosition", "StoppedAtPoint FirstPosition",
                      "ControllerModeHasChanged OnShootingPosition", "MovingStopped Character",
                      "MakeShotFromWeapon Began", "MakeShotFromWeapon Ended", "BulletLoss"}));
  // ASSERT, because both entries are read by index below.
  ASSERT_EQ(shot.size(), 2u);
  const auto& began = shot[0];
  const auto& ended = shot[1];
  // The drag went 200 px sideways at a constant height, so xRot must grow by more than 10 degrees
  // while yRot stays the same. The field of view must narrow by more than 15 degrees.
  EXPECT_GT(ended["aim"]["xRot"].get<double>(), began["aim"]["xRot"].get<double>() + 10) << "dragged to the right";
  EXPECT_DOUBLE_EQ(ended["aim"]["yRot"].get<double>(), began["aim"]["yRot"].get<double>()) << "not dragged up";
  EXPECT_LT(ended["fov"].get<double>(), began["fov"].get<double>() - 15) << "zoomed in while aiming";
}

// Into level 1, start the round, and at the shooting position aim for 1.5 s at the sign right of the route and
// above the eyes.
constexpr const char* kAimAtTheSignScript =
    "3 down 960 300\n"
    "3.1 up\n"
    "7 down 960 540\n"
    "7.2 up\n"
    "12 aim 1.5 Scenery/Sign\n"
    "14 quit\n";

// Steps the run itself instead of calling RunGame, because the camera has to be read at the moment
// the aim ends, while the engine still runs.
TEST_F(HeadlessRunTest, AnAimDragsTheViewOntoItsTargetAndFiresWhenItLifts) {
  const app::CommandLine commandLine = Headless(kAimAtTheSignScript);
  app::GameRun run(commandLine);
  ASSERT_EQ(run.SetUp(), 0);
  engine::Engine& engine = run.Engine();
  // The centre of the sign's collider, and where the main camera sees it at the end of the aim.
  const glm::vec3 signCentre(2.5f, 2.0f, 21.0f);
  // Stays empty if the loop ends before 13.5 s, which the ASSERT after the loop reports.
  std::optional<glm::vec3> seenAtTheEnd;
  // BeforeFrame gets the time at which the coming frame will end, so that what is scripted up to
  // then is fed in before the Step. Both it and AfterFrame can end the run.
  while (!run.BeforeFrame(engine.Clock().realTime + app::kFixedFrame)) {
    engine.Step(app::kFixedFrame);
    // The aim starts at 12 s and lasts 1.5 s. The tolerance absorbs the rounding of the summed
    // frame lengths and is far below one frame, about 17 ms, so a single frame matches.
    if (std::abs(engine.Clock().realTime - 13.5) < 1e-3) {
      seenAtTheEnd = engine::Camera::Main()->WorldToScreenPoint(signCentre);
    }
    if (run.AfterFrame()) break;
  }
  // The run is finished before Trace opens the file, so the lines are complete.
  ASSERT_EQ(run.Finish(), 0);

  ASSERT_TRUE(seenAtTheEnd);
  // 960, 540 is the middle of a 1920 by 1080 screen, the point a shot goes through.
  EXPECT_NEAR(seenAtTheEnd->x, 960.0f, 3.0f) << "on the shot ray, within a few pixels";
  EXPECT_NEAR(seenAtTheEnd->y, 540.0f, 3.0f);
  std::vector<nlohmann::json> shot;
  int bulletsLost = 0;
  for (const auto& line : Trace()) {
    if (line["event"] == "MakeShotFromWeapon" && (line["stage"] == "Began" || line["stage"] == "Ended")) {
      shot.push_back(line);
    }
    bulletsLost += line["event"] == "BulletLoss";
  }
  ASSERT_EQ(shot.size(), 2u);
  // Seen from the eyes at the shooting position, (0.5, 1.6, 13): 2 m right, 0.4 m up, 8 m ahead.
  const double yaw = glm::degrees(std::atan2(2.0, 8.0));
  const double elevation = glm::degrees(std::atan2(0.4, std::hypot(2.0, 8.0)));
  EXPECT_NEAR(shot[0]["aim"]["xRot"].get<double>(), 0.0, 1.0) << "the aim begins straight ahead";
  EXPECT_NEAR(shot[0]["t"].get<double>(), 12.0, 1e-3);
  EXPECT_NEAR(shot[1]["aim"]["xRot"].get<double>(), yaw, 0.3) << "turned right, onto the sign";
  EXPECT_NEAR(shot[1]["aim"]["yRot"].get<double>(), elevation, 0.3) << "and up";
  EXPECT_NEAR(shot[1]["t"].get<double>(), 13.5, 1e-3) << "lifted after its 1.5 s";
  EXPECT_EQ(bulletsLost, 1) << "held over a second, the lift fires";
}

// Into level 1, start the round, and at the shooting position fire six shots, then try a seventh at once.
constexpr const char* kEmptyTheMagazineScript =
    "3 down 960 300\n"
    "3.1 up\n"
    "7 down 960 540\n"
    "7.2 up\n"
    "12 down 960 540\n13.2 up\n"
    "13.5 down 960 540\n14.7 up\n"
    "15 down 960 540\n16.2 up\n"
    "16.5 down 960 540\n17.7 up\n"
    "18 down 960 540\n19.2 up\n"
    "19.5 down 960 540\n20.7 up\n"
    "21 down 960 540\n22.2 up\n"
    "24 quit\n";

// Each touch is held for 1.2 s, long enough to fire when it lifts, so the lift times are the shot
// times. The sixth lift, at 20.7 s, empties the magazine and starts the reload, which ends 2 s
// later at 22.7 s. The seventh touch, from 21 to 22.2 s, lies wholly inside it.
TEST_F(HeadlessRunTest, TheSixthShotStartsATracedTwoSecondReloadThatRefillsTheMagazine) {
  ASSERT_EQ(app::RunGame(Headless(kEmptyTheMagazineScript)), 0);
  // After the round has started, with the time of each line to a tenth of a second.
  std::vector<std::string> magazine;
  // Bullet counts reported while the level is still being set up are skipped.
  bool started = false;
  for (const auto& line : Trace()) {
    const std::string event = line["event"];
    started = started || event == "RoundHasStarted";
    std::ostringstream at;
    // One decimal hides the small rounding error of summed frame times, so the lines can be
    // compared as text.
    at << " at " << std::fixed << std::setprecision(1) << line["t"].get<double>();
    if (started && event == "NumberOfBulletsHasChanged") magazine.push_back(line["value"].dump() + at.str());
    if (event == "Reload") magazine.push_back("Reload " + line["stage"].get<std::string>() + at.str());
  }
  EXPECT_EQ(magazine, (std::vector<std::string>{"5 at 13.2", "4 at 14.7", "3 at 16.2", "2 at 17.7", "1 at 19.2",
                                                "0 at 20.7", "Reload started at 20.7", "Reload finished at 22.7",
                                                "6 at 22.7"}))
      << "the seventh touch began during the reload and fired nothing";
  std::vector<std::string> errors;
  // These entries come from the captured log and not from the trace.
  for (const engine::LogEntry& entry : quiet_.Entries()) {
    if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
  }
  EXPECT_EQ(errors, std::vector<std::string>{}) << "the indicator and the sounds are authored";
}

TEST_F(HeadlessRunTest, AnAimAtAnUnknownTargetEndsTheRunNamingIt) {
  struct Case {
    const char* target;
    const char* error;
  };
  const Case cases[] = {
      {"Scenery/Nothing", "railshot: script line 5: no object 'Scenery/Nothing'\n"},
      {"@17", "railshot: script line 5: no enemy placement @17\n"},
  };
  for (const Case& c : cases) {
    const std::string script =
        std::string("3 down 960 300\n3.1 up\n7 down 960 540\n7.2 up\n12 aim 1 ") + c.target + "\n";
    // Capturing starts before the run and ends right after it, since gtest allows one capture of a
    // stream at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunGame(Headless(script)), 2) << c.target;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
  }
}

TEST_F(HeadlessRunTest, MaxSecondsEndsTheRunAndSceneChoosesTheFirstScene) {
  // An empty script never quits, so the time limit alone ends this run.
  app::CommandLine commandLine = Headless("");
  commandLine.scene = 2;
  commandLine.maxSeconds = 3.0;
  ASSERT_EQ(app::RunGame(commandLine), 0);
  const auto trace = Trace();
  const auto& summary = trace.back();
  EXPECT_EQ(summary["event"], "Summary");
  EXPECT_EQ(summary["scene"], 2);
  // The run can stop only between frames, so its end may lie up to one frame from the limit.
  EXPECT_NEAR(summary["t"].get<double>(), 3.0, 1.0 / 60);
}

TEST_F(HeadlessRunTest, BadFilesAreRefusedWithExitCodeTwo) {
  // A touch needs two coordinates, and this line gives one.
  app::CommandLine malformed = Headless("1 down 5\n");
  EXPECT_EQ(app::RunGame(malformed), 2);
  app::CommandLine missingScript = Headless("");
  missingScript.script = (folder_ / "nowhere.txt").string();
  EXPECT_EQ(app::RunGame(missingScript), 2);
  app::CommandLine folderScript = Headless("");
  folderScript.script = folder_.string();
  folderScript.maxSeconds = 1.0;  // read as an empty script, it would run until then
  EXPECT_EQ(app::RunGame(folderScript), 2);
  app::CommandLine noSuchScene = Headless("");
  // No scene has this build index, so the number passes as a number but cannot be loaded.
  noSuchScene.scene = 99;
  EXPECT_EQ(app::RunGame(noSuchScene), 2);
  app::CommandLine tapOnNothing = Headless("1 tap NoSuchButton\n");
  EXPECT_EQ(app::RunGame(tapOnNothing), 2);
}

// The social SDK's lines of a run, with the time of each: its activations, its failure and the time scale.
std::vector<std::string> SocialLines(const std::vector<nlohmann::json>& trace) {
  std::vector<std::string> lines;
  for (const auto& line : trace) {
    const std::string event = line["event"];
    if (event == "AppActivation") lines.push_back(event);
    if (event == "TimeScale") lines.push_back(event + " " + line["value"].dump());
    if (event == "Log" && line["text"] == "Failed to Initialize the Facebook SDK") {
      // The level is part of the text, so a failure logged as an error instead of information
      // would not match.
      lines.push_back(std::string(line["level"]) + ": " + std::string(line["text"]));
    }
  }
  return lines;
}

TEST_F(HeadlessRunTest, TheOfflineSdkReportsOneActivationAndHidingTheGameStopsItsTime) {
  // The first hide comes before the SDK is ready and does nothing.
  ASSERT_EQ(app::RunGame(Headless("0.1 sdk-hide\n1 sdk-hide\n2 sdk-show\n2.5 quit\n")), 0);
  const auto trace = Trace();
  EXPECT_EQ(SocialLines(trace), (std::vector<std::string>{"AppActivation", "TimeScale 0.0", "TimeScale 1.0"}));
  // Negative until the first TimeScale line has been seen. That line sets it, and later ones must
  // carry the same game time although the script puts a second between them.
  double hiddenGameTime = -1.0;
  for (const auto& line : trace) {
    if (line["event"] == "TimeScale") {
      const double t = line["t"];
      if (hiddenGameTime < 0.0) hiddenGameTime = t;
      else EXPECT_NEAR(t, hiddenGameTime, 1e-9) << "game time stands still while the SDK covers the game";
    }
  }
}

TEST_F(HeadlessRunTest, AFailingSdkLogsItsInformationLineAndReportsNoActivation) {
  // The hide is there to show that an SDK that failed to start does not stop the game's time: no
  // TimeScale line may appear.
  app::CommandLine commandLine = Headless("1 sdk-hide\n2 quit\n");
  commandLine.socialSdk = app::CommandLine::SocialSdk::Failing;
  ASSERT_EQ(app::RunGame(commandLine), 0);
  EXPECT_EQ(SocialLines(Trace()), std::vector<std::string>{"info: Failed to Initialize the Facebook SDK"});
}

TEST(ValidateCommandTest, ShippedContentIsSoundAndBrokenContentIsNot) {
  app::CommandLine commandLine;
  commandLine.mode = app::CommandLine::Mode::Validate;
  // With no directory set, the content that ships with the game is checked, and 0 means no problem
  // was found.
  EXPECT_EQ(app::RunValidate(commandLine), 0);
  commandLine.validateDirectory = std::string(RAILSHOT_TEST_DATA) + "/content/broken";
  // Started after the first check, so the text holds only the report on the broken folder.
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::RunValidate(commandLine), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("scenes/unknown_field.json"), std::string::npos) << out;
}

TEST(ValidateCommandTest, NamesTheRequiredReferenceAFileLeavesUnset) {
  // Goes through the parser, so the directory argument is followed from the command line to the
  // report.
  const auto parsed = app::ParseCommandLine({"validate", std::string(RAILSHOT_TEST_DATA) + "/content/unset_reference"});
  ASSERT_TRUE(parsed.commandLine) << parsed.error;
  testing::internal::CaptureStdout();
  EXPECT_EQ(app::RunValidate(*parsed.commandLine), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  // The report has to lead to the spot: file and line, then the object's path, the component and
  // the field.
  EXPECT_NE(out.find("scenes/barrels.json:4: object 'Barrels/Barrel 1': component 'Barrel': field 'ObjectsCheckZone': "
                     "a required reference is not set\n"),
            std::string::npos)
      << out;
  // The count shows that the one unset field is reported once and brings no further problems with
  // it.
  EXPECT_NE(out.find("1 problem in"), std::string::npos) << out;
}

}  // namespace
