/*
 * Runs level 1 to a given game time, saves that frame as a PNG and checks the picture and the run
 * behind it. Shoot parses the arguments, runs the game and reads the file back. For what the
 * picture alone can't tell, the same script is run headless: once to learn where the enemy's torso
 * is projected, once to compare traces. The runs share a touch script that SetUp writes into the
 * fixture's folder.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/game_session.h"
#include "engine/backends/headless/run_headless.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/object_paths.h"
#include "game/core/enemy_placements.h"
#include "support/gl_fixture.h"
#include "support/headless_run.h"
#include "support/stored_png_reader.h"

namespace {

namespace fs = std::filesystem;

// Level 1 at its first fight: the touch that starts the round, then an aim at the first enemy, shot while the
// view is on it.
constexpr const char* kFirstFight = "2 down 480 270\n2.1 up\n6.5 aim 1.4 @1\n";
// The script's aim starts at 6.5 s and lasts 1.4 s, so it is held until 7.9 s and this moment
// falls within it.
constexpr const char* kShotAt = "7.5";
// Before the aim: the crosshair is not yet drawn over the enemy it will be on.
constexpr const char* kBeforeTheAim = "6.4";

class ScreenshotTest : public testing_support::HeadlessRunTest {
 protected:
  void SetUp() override {
    // The runs load and unload the driver themselves; loaded once here, it stays.
    if (const auto missing = platform_testing::LoadGlDriverOrWhyNot()) GTEST_SKIP() << "no GL window here: " << *missing;
    Write("fight.script", kFirstFight);
  }
  // The runs here use 960 by 540, and the screen size outlives them in this process.
  void TearDown() override { engine::Screen::SetSize(1920, 1080); }

  // The size is fixed because the script depends on it: its touch at 480 270 is the middle of a
  // 960 by 540 screen.
  std::vector<std::string> Arguments(const std::string& png, const char* at = kShotAt) {
    return {"--screenshot", (folder_ / png).string(), "--at",       at, "--scene", "2", "--script",
            (folder_ / "fight.script").string(), "--settings", (folder_ / "settings.db").string(),
            "--width",      "960", "--height", "540"};
  }

  // Takes the screenshot the arguments ask for; empty when they are not understood here.
  std::optional<engine::RgbImage> Shoot(std::vector<std::string> arguments, const std::string& png) {
    // The arguments decide where the picture is written and `png` only where it is read, so a
    // caller must give both the same file name.
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.commandLine) return std::nullopt;
    EXPECT_EQ(app::RunGame(*parsed.commandLine), 0);
    std::string error;
    std::optional<engine::RgbImage> image = platform_testing::ReadStoredPng(folder_ / png, error);
    EXPECT_TRUE(image) << error;
    return image;
  }

  // Where the first enemy's body centre is on the screen at the screenshot's frame, from the same run headless.
  // Where the first enemy's torso is on the screen at game time `at`.
  glm::vec2 EnemyTorsoOnScreen(const char* at) {
    // The parsed result is altered rather than the arguments, since the parser refuses --headless
    // together with --screenshot. Ending the run at `at` leaves the scene at the moment of the
    // picture, and a settings file of its own keeps the two runs apart.
    app::CommandLine commandLine = *app::ParseCommandLine(Arguments("unused.png", at)).commandLine;
    commandLine.screenshot.reset();
    commandLine.headless = true;
    commandLine.maxSeconds = std::stod(at);
    commandLine.settings = (folder_ / "headless.db").string();
    app::GameRun run(commandLine);
    EXPECT_EQ(run.SetUp(), 0);
    engine::RunHeadless(run.Engine(), app::kFixedFrame, run.HeadlessHooks());
    // Enemy, torso and camera belong to the run's engine, so they are read while `run` is alive
    // and just the computed point leaves the function.
    const engine::SceneObject* enemy = run.Placements().Find(1).Get();
    const engine::SceneObject* torso = enemy ? engine::FindDescendant(*enemy, "Torso") : nullptr;
    const engine::Camera* camera = engine::Camera::Main();
    if (!torso || !camera) {
      ADD_FAILURE() << "no first enemy's torso or no main camera";
      return glm::vec2(0.0f);
    }
    // The conversion to two components drops the depth.
    return glm::vec2(camera->WorldToScreenPoint(torso->GetTransform().Position()));
  }
};

TEST_F(ScreenshotTest, LevelOneAtTheFirstFightIsDrawnInFull) {
  const std::optional<engine::RgbImage> image = Shoot(Arguments("fight.png"), "fight.png");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 960);
  ASSERT_EQ(image->height, 540);
  std::set<int> colours;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const engine::RgbImage::Pixel p = image->At(x, y);
      // Packs the three channels into one number so that the set counts distinct colours: (1, 2,
      // 3) becomes 65536 + 512 + 3 = 66051.
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  }
  EXPECT_GT(colours.size(), 100u) << "a blank or flat frame";
}

// The enemy's torso is drawn in its uniform (materials/enemy_uniform.json, a saturated orange) where the camera
// projects it.
TEST_F(ScreenshotTest, TheEnemysProjectedTorsoIsDrawnInItsUniform) {
  const std::optional<engine::RgbImage> image = Shoot(Arguments("before.png", kBeforeTheAim), "before.png");
  ASSERT_TRUE(image);
  const glm::vec2 enemy = EnemyTorsoOnScreen(kBeforeTheAim);
  // Three pixels to each side make a square of 7 by 7. The check below keeps the centre that far
  // from the edges, so each of the 49 reads lies inside the picture: at width 960 the centre's x
  // is below 957 and the last column read is 959.
  constexpr int kReach = 3;
  ASSERT_TRUE(enemy.x >= kReach && enemy.y >= kReach && enemy.x < image->width - kReach &&
              enemy.y < image->height - kReach)
      << "the enemy is off the screen at (" << enemy.x << ", " << enemy.y << ")";
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int dy = -kReach; dy <= kReach; ++dy) {
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const engine::RgbImage::Pixel p = platform_testing::PixelAt(*image, static_cast<int>(enemy.x) + dx,
                                                                  static_cast<int>(enemy.y) + dy);
      sum += glm::vec3(p.r, p.g, p.b) / 255.0f;
      ++count;
    }
  }
  // The mean of the square is judged, so that a single pixel of an edge or a highlight does not
  // decide. Red must lead green and blue by 0.15, about 38 of 255.
  const glm::vec3 mean = sum / static_cast<float>(count);
  EXPECT_GT(mean.r, mean.g + 0.15f) << "at (" << enemy.x << ", " << enemy.y << ")";
  EXPECT_GT(mean.r, mean.b + 0.15f) << "at (" << enemy.x << ", " << enemy.y << ")";
}

TEST_F(ScreenshotTest, TheSameFrameThroughOpenGlEsDiffersOnlyLoosely) {
  std::vector<std::string> gles = Arguments("gles.png");
  gles.push_back("--gles");
  // Tried on the parser first: a build that does not know the option skips the test before
  // anything is drawn.
  if (!app::ParseCommandLine(gles).commandLine) GTEST_SKIP() << "this build cannot ask for OpenGL ES (--gles)";
  const std::optional<engine::RgbImage> core = Shoot(Arguments("core.png"), "core.png");
  const std::optional<engine::RgbImage> es = Shoot(gles, "gles.png");
  ASSERT_TRUE(core && es);
  // The loop below indexes both pictures by the size of the first, so the sizes have to agree
  // before it starts.
  ASSERT_EQ(core->pixels.size(), es->pixels.size());
  double difference = 0.0;
  for (std::size_t i = 0; i < core->pixels.size(); ++i) difference += std::abs(core->pixels[i] - es->pixels[i]);
  // Rounding, precision and multisampling differ between the two; the picture does not.
  EXPECT_LT(difference / static_cast<double>(core->pixels.size()), 4.0) << "mean absolute difference of a channel";
}

TEST_F(ScreenshotTest, TheRunIsTheHeadlessOneUpToItsFrameTraceForTrace) {
  std::vector<std::string> arguments = Arguments("traced.png");
  arguments.insert(arguments.end(), {"--trace", (folder_ / "shot.jsonl").string()});
  ASSERT_TRUE(Shoot(arguments, "traced.png"));
  // Same scene, script and end time as the screenshot run, but without drawing and with separate
  // settings and trace files.
  app::CommandLine headless = *app::ParseCommandLine(Arguments("unused.png")).commandLine;
  headless.screenshot.reset();
  headless.headless = true;
  headless.maxSeconds = std::stod(kShotAt);
  headless.settings = (folder_ / "headless.db").string();
  headless.trace = (folder_ / "headless.jsonl").string();
  ASSERT_EQ(app::RunGame(headless), 0);
  const auto lines = [](const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  const std::vector<std::string> shot = lines(folder_ / "shot.jsonl");
  // Two empty traces would be equal as well, so the comparison counts only if something was
  // traced.
  EXPECT_GT(shot.size(), 50u);
  EXPECT_EQ(shot, lines(folder_ / "headless.jsonl"));
}

TEST_F(ScreenshotTest, AFolderThatIsNotThereOrARunThatEndsEarlyIsRefusedWithOneLine) {
  std::vector<std::string> missing = Arguments("no/such/folder/a.png");
  const app::ParseResult parsed = app::ParseCommandLine(missing);
  ASSERT_TRUE(parsed.commandLine);
  ::testing::internal::CaptureStderr();
  // The parser accepts both command lines of this test; it is the run that refuses them, with exit
  // code 2. Comparing the captured text as a whole also rules out further lines on stderr.
  EXPECT_EQ(app::RunGame(*parsed.commandLine), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "railshot: no folder '" + (folder_ / "no/such/folder").string() + "' for the screenshot\n");

  std::vector<std::string> early = Arguments("early.png");
  // The run stops at 0.5 s, long before the screenshot is due at 7.5 s, and must not leave a
  // picture behind.
  early.insert(early.end(), {"--max-seconds", "0.5"});
  const app::ParseResult ending = app::ParseCommandLine(early);
  ASSERT_TRUE(ending.commandLine);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunGame(*ending.commandLine), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "railshot: the run ended at game time 0.5 s, before --at 7.5\n");
  EXPECT_FALSE(fs::exists(folder_ / "early.png"));
}

}  // namespace
