// Desktop backend: the windowed frame loop.
// Implements: events, a frame stepped by real time, drawing through the GL renderer, swap; sound and vibration
// devices for the run. Limits: one window per process. Depends on SDL2 (through the window) and the GL backend.

#pragma once

#include <functional>

#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/desktop/window.h"

namespace engine {

class Engine;

struct WindowedRunOptions {
  WindowOptions window;
  RendererOptions renderer;
  // Told after every frame is shown, with the real delta the engine was stepped by and the renderer that drew it
  // (a recorder writes the frame, a frame-rate probe may lower the quality).
  std::function<void(float realDelta, Renderer& renderer)> frameShown;
  // Asked after every frame; true ends the run (e.g. after a time limit). Empty: run until the window closes.
  std::function<bool()> shouldStop;
};

// Plays the engine in a desktop window until it is closed: each frame handles the window's events, steps the
// engine by the real time since the previous frame (drawing the frame in its rendering phase) and shows it.
// Sound and vibration devices are opened for the run where present. Returns 0, or 1 after logging the reason
// when no window, GL context or font is available. The engine should run on the real clock
// (EngineOptions::simulatedClock = false).
int RunWindowed(Engine& engine, const WindowedRunOptions& options = {});

}  // namespace engine
