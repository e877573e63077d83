#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "app/command_line.h"
#include "engine/backends/desktop/window.h"
#include "engine/backends/gl/gl_renderer.h"

namespace app {

class GameRun;

// The window and GL renderer of a run that is drawn but not played by hand (a screenshot, the render benchmark).
// Without a display (no DISPLAY nor WAYLAND_DISPLAY) it opens on SDL's offscreen video driver, which needs no X
// server; a driver chosen in SDL_VIDEODRIVER stays. Made before the run, so that its lines are the device's and
// not part of the run's trace.
class DrawingWindow {
 public:
  // Null, after one error line, when no GL window can be made.
  static std::unique_ptr<DrawingWindow> Open(const CommandLine& commandLine);

  // After the run's set-up: its quality, and the screen at the window's drawable size.
  void FitTo(const GameRun& run);

  engine::Window& Window() { return *window_; }
  engine::GlRenderer& Renderer() { return *renderer_; }
  glm::ivec2 Size() const { return window_->DrawableSize(); }

 private:
  DrawingWindow() = default;

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

}  // namespace app
