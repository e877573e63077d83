/*
 * Plays the scripted run headless and draws just one frame, the first whose game time reaches the
 * asked moment. The target path is checked before the window and the run are built, so a bad one
 * fails early. The renderer callback and the after-frame hook share `shot`: the first sets it, the
 * second ends the run on it.
 */
#include "app/screenshot_run.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/drawing_window.h"
#include "app/game_run.h"
#include "engine/backends/gl/screenshot.h"
#include "engine/backends/headless/run_headless.h"
#include "engine/services/quoted_input.h"

namespace app {
namespace {

// The frame "at" T is the first whose game time reaches it; the clock is a sum of float deltas.
constexpr double kTolerance = 1e-6;

// Default stream formatting keeps messages short: 2.5 stays "2.5", where std::to_string would give
// "2.500000".
std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

int RunScreenshot(const CommandLine& commandLine) {
  const std::filesystem::path file(*commandLine.screenshot);
  // A bare file name has an empty parent path, which stands for the current folder.
  const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return FailWith("no folder " + engine::QuotedInput(folder.string()) + " for the screenshot");
  }
  if (std::filesystem::is_directory(file, error)) {
    return FailWith("the screenshot " + engine::QuotedInput(file.string()) + " is a folder");
  }

  const std::unique_ptr<DrawingWindow> drawing = DrawingWindow::Open(commandLine);
  if (!drawing) return 1;
  GameRun run(commandLine);
  if (const int failed = run.SetUp()) return failed;
  drawing->FitTo(run);
  const glm::ivec2 size = drawing->Size();
  engine::GlRenderer& renderer = drawing->Renderer();

  engine::Engine& engine = run.Engine();
  bool shot = false;
  bool saved = false;
  // Nothing in the game reads what is drawn: only the frame that is kept needs drawing.
  engine.SetRenderer([&] {
    if (shot || engine.Clock().gameTime + kTolerance < commandLine.screenshotAt) return;
    renderer.Render(engine);
    saved = engine::SaveScreenshot(file, size);
    // Set even when saving failed, so the run ends and the exit status tells of it through
    // `saved`.
    shot = true;
  });
  engine::HeadlessRunHooks hooks = run.HeadlessHooks();
  // run.AfterFrame() comes first so that it also runs on the frame of the shot; with the operands
  // swapped, || would skip it.
  hooks.afterFrame = [&] { return run.AfterFrame() || shot; };
  engine::RunHeadless(engine, kFixedFrame, hooks);
  engine.SetRenderer({});
  if (const int failed = run.Finish()) return failed;
  if (!shot) {
    return FailWith("the run ended at game time " + Seconds(engine.Clock().gameTime) + " s, before --at " +
                    Seconds(commandLine.screenshotAt));
  }
  return saved ? 0 : 1;
}

}  // namespace app
