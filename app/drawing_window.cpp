/*
 * Opens the window and renderer for a drawn run, choosing the offscreen video driver first where
 * no display is set, and later fits quality and screen size to the run.
 */
#include "app/drawing_window.h"

#include <stdlib.h>  // setenv

#include <stdexcept>

#include "app/game_run.h"
#include "engine/backends/desktop/display_presence.h"
#include "engine/render/screen.h"

namespace app {
namespace {

// The last argument, 0, keeps a driver already named in the environment.
void UseOffscreenVideoWithoutDisplay() {
  if (!engine::DisplayVariableSet()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace

std::unique_ptr<DrawingWindow> DrawingWindow::Open(const CommandLine& commandLine) {
  UseOffscreenVideoWithoutDisplay();
  std::unique_ptr<DrawingWindow> drawing(new DrawingWindow());
  try {
    // The window may be an invisible one here; the benchmark draws uncapped.
    engine::WindowOptions options{commandLine.width, commandLine.height, "Railshot"};
    options.gles = commandLine.gles;
    options.allowInvisible = true;
    options.vsync = !commandLine.benchRender;
    drawing->window_ = std::make_unique<engine::Window>(options);
    // Built from the window's API, so the window must exist first.
    drawing->renderer_ = std::make_unique<engine::GlRenderer>(drawing->window_->Api());
  } catch (const std::runtime_error& failure) {
    // Returning null also destroys a window already made when the renderer is what failed.
    FailWith(failure.what());
    return nullptr;
  }
  return drawing;
}

void DrawingWindow::FitTo(const GameRun& run) {
  renderer_->SetQuality(run.Quality());
  const glm::ivec2 size = Size();
  engine::Screen::SetSize(size.x, size.y);
}

}  // namespace app
