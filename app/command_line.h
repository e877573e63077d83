#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/level_range.h"
#include "engine/render/renderer.h"

namespace app {

// What the command line asked for.
struct CommandLine {
  enum class Mode { Play, Validate, Help, ValidateHelp, Version };
  Mode mode = Mode::Play;

  bool headless = false;
  std::optional<int> scene;              // --scene N: the loader starts scene N instead of the start screen
  std::optional<std::string> script;     // --script FILE: timed input
  std::optional<std::string> trace;      // --trace FILE, "-" for standard output
  std::optional<std::string> settings;   // --settings FILE: the settings database
  std::optional<std::uint64_t> seed;     // --seed S
  std::optional<double> maxSeconds;      // --max-seconds T: stop after T seconds of game time
  // --social-sdk offline|failing: the offline social SDK, initialising or failing to
  enum class SocialSdk { Offline, Failing };
  SocialSdk socialSdk = SocialSdk::Offline;
  std::optional<std::string> screenshot;  // --screenshot FILE: a PNG of the frame at game time --at
  double screenshotAt = 0.0;              // --at T
  std::optional<std::string> record;      // --record FILE: the windowed run written as a script
  std::optional<engine::RenderQuality> quality;  // --quality high|low
  bool benchRender = false;               // --bench-render
  bool autoplay = false;                  // --autoplay: the game plays itself through its input
  std::optional<LevelRange> levels;       // --levels A-B: the levels it plays (default: the stored one to the last)
  // --width W --height H. Without them a headless screen is 1920x1080, the interface's reference size in which
  // scripts give their pixel positions, and the parser opens a window at kWindowWidth x kWindowHeight.
  int width = 1920;
  int height = 1080;
  static constexpr int kWindowWidth = 1280;
  static constexpr int kWindowHeight = 720;
  std::optional<int> fps;  // --fps N: frames per second kept to in a window (default: 60 where vsync is missing)
  bool gles = false;       // --gles: an OpenGL ES 3.0 context
  std::optional<std::string> validateDirectory;  // validate [DIR]

  // Played by hand in a window (or recorded), rather than headless, a screenshot or the benchmark.
  bool PlaysInWindow() const { return !headless && !screenshot && !benchRender; }
  // Runs whose every frame is replayable step the simulated clock, by fixed or recorded deltas.
  bool RunsOnSimulatedClock() const { return !PlaysInWindow() || record.has_value(); }
};

struct ParseResult {
  std::optional<CommandLine> commandLine;
  std::string error;  // one line, set when commandLine is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string ValidateUsageText();

}  // namespace app
