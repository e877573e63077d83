/*
 * Carries out the two things the program can be asked for: checking a content folder, or playing
 * the game. RunGame hands screenshots and benchmarks to their own functions; otherwise it sets up
 * a GameRun and drives it through the headless loop or the window. Both loops call the same
 * BeforeFrame and AfterFrame, and both paths end in Finish, which supplies the exit code.
 */
#include "app/game_session.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/content_setup.h"
#include "app/automatic_quality.h"
#include "app/game_run.h"
#include "app/render_bench.h"
#include "app/run_recorder.h"
#include "app/screenshot_run.h"
#include "engine/content/validate_content.h"
#include "engine/backends/desktop/run_windowed.h"
#include "engine/backends/headless/run_headless.h"
#include "engine/services/quoted_input.h"

namespace app {

// A missing folder is reported by FailWith with code 2, whereas problems inside the content go to
// standard output with code 1, so a caller can tell the two apart.
int RunValidate(const CommandLine& commandLine) {
  engine::content::Registry registry;
  RegisterAllContentTypes(registry);
  const std::filesystem::path folder =
      commandLine.validateDirectory ? std::filesystem::path(*commandLine.validateDirectory) : AssetsFolder();
  if (!std::filesystem::is_directory(folder)) {
    return FailWith("no content folder " + engine::QuotedInput(folder.string()));
  }
  const std::vector<std::string> errors = engine::content::ValidateContent(registry, folder);
  for (const std::string& error : errors) std::cout << error << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << (errors.size() == 1 ? " problem" : " problems") << " in "
              << engine::QuotedInput(folder.string()) << "\n";
    return 1;
  }
  std::cout << "all content files in " << folder.string() << " are sound\n";
  return 0;
}

int RunGame(const CommandLine& commandLine) {
  // These runs return before a GameRun is made here; a screenshot wins when both are asked for.
  if (commandLine.screenshot) return RunScreenshot(commandLine);
  if (commandLine.benchRender) return RunRenderBench(commandLine);
  GameRun run(commandLine);
  if (const int failed = run.SetUp()) return failed;
  engine::Engine& engine = run.Engine();
  if (commandLine.headless) {
    engine::RunHeadless(engine, kFixedFrame, run.HeadlessHooks());
    return run.Finish();
  }
  // Made after SetUp because it needs the seed the run settled on. It is declared outside the
  // block because the frameShown callback below holds it by reference and uses it until the window
  // closes.
  std::unique_ptr<RunRecorder> recorder;
  if (commandLine.record) {
    try {
      recorder = std::make_unique<RunRecorder>(*commandLine.record, run.Seed(), engine.GetInput());
    } catch (const std::runtime_error& error) {
      return FailWith(error.what());
    }
  }
  AutomaticQuality automaticQuality(commandLine.quality.has_value());
  engine::WindowedRunOptions options;
  options.renderer.quality = run.Quality();
  options.frameShown = [&](float realDelta, engine::Renderer& renderer) {
    if (recorder) recorder->EndFrame(realDelta);
    automaticQuality.FrameShown(realDelta, run.SceneShown(), renderer);
  };
  options.window = {commandLine.width, commandLine.height, "Railshot"};
  options.window.gles = commandLine.gles;
  if (commandLine.fps) options.framesPerSecond = *commandLine.fps;
  options.soundFolders = SoundFolders();
  // Script times are real time: the next frame is expected about one display refresh later.
  options.shouldStop = [&] { return run.AfterFrame() || run.BeforeFrame(engine.Clock().realTime + kFixedFrame); };
  // shouldStop joins the end of one frame to the preparation of the next, so the first frame's
  // input has to be fed by hand. If that already ends the run, no window is opened.
  if (run.BeforeFrame(kFixedFrame)) return run.Finish();
  const int windowResult = engine::RunWindowed(engine, options);
  // Finish comes before the window's result is looked at, so the trace gets its summary even when
  // the window failed. Any window failure becomes 2 and overrides the run's own code.
  const int exitCode = run.Finish();
  return windowResult != 0 ? 2 : exitCode;
}

}  // namespace app
