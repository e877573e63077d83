/*
 * Records a run of level 1 driven by window events and checks that the recording replays to the
 * same trace. PlayByHand stands in for the windowed loop: it feeds SDL events to the engine's
 * input, steps the engine by uneven times and closes each frame in the recorder. One test then
 * runs the recorded script headless and compares the two traces line by line; the other reads the
 * recording's first lines itself. The files of a run lie in the fixture's folder.
 */
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/game_session.h"
#include "app/run_recorder.h"
#include "engine/backends/desktop/pointer_events.h"
#include "engine/render/screen.h"
#include "support/headless_run.h"
#include "support/sdl_pointer_events.h"

namespace {

namespace fs = std::filesystem;

using platform_testing::Finger;
using platform_testing::MouseButton;
using platform_testing::MouseMotion;

class RecordReplayTest : public testing_support::HeadlessRunTest {
 protected:
  // The screen size is shared by the whole process and PlayByHand changes it, so the default is
  // put back for the tests that follow.
  void TearDown() override { engine::Screen::SetSize(1920, 1080); }

  // Level 1 played as the windowed loop plays it, with uneven real frame times (a hitch longer than the longest
  // frame among them) and the window's pointer events handed to the engine's input where the window hands them:
  // a touch that starts the round, an aim dragged across the screen and lifted to fire, a second finger on a
  // touch screen, and a window resized half-way.
  void PlayByHand(const app::CommandLine& commandLine) {
    app::GameRun run(commandLine);
    ASSERT_EQ(run.SetUp(), 0);
    engine::Engine& engine = run.Engine();
    // Made after SetUp, when the run can tell its seed. The command line must name a recording,
    // since the option is dereferenced unchecked.
    app::RunRecorder recorder(*commandLine.record, run.Seed(), engine.GetInput());
    engine::PointerEvents pointers;
    glm::ivec2 size(1280, 720);
    pointers.SetSizes(size, size);
    engine::Screen::SetSize(size.x, size.y);
    // A multimap keeps entries of one key in the order they were added, so in frame 420 the last
    // mouse motion is applied before the second finger goes down.
    std::multimap<int, SDL_Event> events;  // by frame
    events.emplace(100, MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
    events.emplace(106, MouseButton(SDL_MOUSEBUTTONUP, 640, 360));
    events.emplace(380, MouseButton(SDL_MOUSEBUTTONDOWN, 600, 400));
    // Step 40 ends at x 600 + 120 = 720 and y 400 - 40 = 360, the point where the button is
    // released at frame 480.
    for (int step = 1; step <= 40; ++step) events.emplace(380 + step, MouseMotion(600 + step * 3, 400 - step));
    events.emplace(420, Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    events.emplace(430, Finger(SDL_FINGERMOTION, 11, 0.3f, 0.45f));
    events.emplace(440, Finger(SDL_FINGERUP, 11, 0.3f, 0.45f));
    events.emplace(480, MouseButton(SDL_MOUSEBUTTONUP, 720, 360));
    // The seven times add up to about 0.116 s, or 16.5 ms a frame, so the last event at frame 480
    // comes roughly 8 s into the 12 s. The 0.0 covers a frame in which no time passes.
    const std::array<float, 7> deltas{0.016f, 0.021f, 0.012f, 1.0f / 60.0f, 0.033f, 0.0f, 0.0171f};
    for (int frame = 0; engine.Clock().realTime < 12.0; ++frame) {
      if (frame == 300) {
        size = {1000, 600};
        pointers.SetSizes(size, size);
        engine::Screen::SetSize(size.x, size.y);
      }
      const auto [first, last] = events.equal_range(frame);
      // Events go in before the step that is to see them, and the recorder closes the frame after
      // it with the same unclipped time.
      for (auto it = first; it != last; ++it) pointers.Apply(it->second, engine.GetInput());
      const float delta = frame == 200 ? 0.4f : deltas[static_cast<std::size_t>(frame) % deltas.size()];
      engine.Step(delta);
      recorder.EndFrame(delta);
      if (run.AfterFrame()) break;
    }
    run.Finish();
  }

  std::vector<std::string> TraceLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(RecordReplayTest, AHeadlessReplayOfARecordedRunWritesItsTraceLineForLine) {
  app::CommandLine played;
  played.scene = 2;
  played.width = 1280;
  played.height = 720;
  played.record = (folder_ / "recorded.script").string();
  played.trace = (folder_ / "played.jsonl").string();
  played.settings = (folder_ / "played.db").string();
  PlayByHand(played);

  // The replay is given neither seed nor window size; both have to come from the recording. Its
  // own settings file keeps it from starting with what the first run stored.
  app::CommandLine replay;
  replay.headless = true;
  replay.scene = 2;
  replay.script = played.record;
  replay.trace = (folder_ / "replayed.jsonl").string();
  replay.settings = (folder_ / "replayed.db").string();
  ASSERT_EQ(app::RunGame(replay), 0);

  const std::vector<std::string> original = TraceLines(*played.trace);
  const std::vector<std::string> replayed = TraceLines(*replay.trace);
  ASSERT_GT(original.size(), 50u);
  // The common part is compared first, so a difference is reported at its first line and not
  // merely as unequal lengths.
  for (std::size_t i = 0; i < std::min(original.size(), replayed.size()); ++i) {
    ASSERT_EQ(replayed[i], original[i]) << "line " << i + 1;
  }
  EXPECT_EQ(replayed.size(), original.size());
  // The run was played: the round started and the aim fired.
  std::string text;
  for (const std::string& line : original) text += line + "\n";
  EXPECT_NE(text.find(R"("event":"RoundHasStarted")"), std::string::npos);
  EXPECT_NE(text.find(R"("event":"SpentBulletsHasChanged")"), std::string::npos);
  // Drawable pixels from the bottom left, the touch finger after the mouse's 0, the new size once.
  std::string recording;
  for (const std::string& line : TraceLines(*played.record)) recording += line + "\n";
  // The window counts y from the top: 720 - 1 - 360 gives 359. The finger comes after the resize,
  // so 0.25 of 1000 and 0.5 of 600 give 250 300.
  EXPECT_NE(recording.find("\npointer 0 down 640 359\n"), std::string::npos);
  EXPECT_NE(recording.find("\npointer 1 down 250 300\n"), std::string::npos);
  EXPECT_NE(recording.find("\npointer 0 up\n"), std::string::npos);
  EXPECT_NE(recording.find("\nscreen 1000 600\n"), std::string::npos);
  EXPECT_NE(recording.find("\nframe 0.4\n"), std::string::npos);
}

TEST_F(RecordReplayTest, TheRecordingHoldsTheSeedTheFramesTheScreenAndTheFingersAsTheyCame) {
  app::CommandLine played;
  played.scene = 2;
  played.width = 1280;
  played.height = 720;
  played.seed = 4242;
  played.record = (folder_ / "recorded.script").string();
  played.settings = (folder_ / "played.db").string();
  played.maxSeconds = 1.0;
  PlayByHand(played);

  const std::vector<std::string> lines = TraceLines(*played.record);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "seed 4242");
  EXPECT_EQ(lines[2], "screen 1280 720");
  EXPECT_EQ(lines[3], "frame 0.016");
  EXPECT_EQ(lines[4], "frame 0.021");
  // Searching backwards from position 0 can match only at the start of the line, so this is a test
  // for the prefix.
  EXPECT_EQ(lines.back().rfind("frame ", 0), 0u) << "every frame is written as it ends";
}

}  // namespace
