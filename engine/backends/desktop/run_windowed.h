// Desktop backend: the windowed frame loop.
// Implements: frames stepped by real time, drawn through the GL renderer and paced; the game held while in the
// background; an orderly end on a close request, SIGINT or SIGTERM; sound and vibration devices for the run.
// Limits: one window per process. Depends on SDL2 (through the window) and the GL backend.

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/backends/gl/gl_renderer.h"
#include "engine/backends/desktop/window.h"

namespace engine {

class Engine;
class PacingClock;

struct WindowedRunOptions {
  WindowOptions window;
  RendererOptions renderer;
  // Frames per second always kept to. Empty: capped at 60 only where vsync does not pace the frames.
  std::optional<double> framesPerSecond;
  // Times the frames and their pacing; null: the machine's monotonic clock. Not owned.
  PacingClock* clock = nullptr;
  // Told after every frame is shown, with the real delta the engine was stepped by and the renderer that drew it
  // (a recorder writes the frame, a frame-rate probe may lower the quality).
  std::function<void(float realDelta, Renderer& renderer)> frameShown;
  // Asked after every shown frame; true ends the run (e.g. after a time limit). Empty: run until the window
  // closes or a signal asks to stop.
  std::function<bool()> shouldStop;
  // Where the clips' sound files are found by their asset paths, searched in order.
  std::vector<std::filesystem::path> soundFolders;
};

// Plays the engine in a desktop window until it is closed, SIGINT or SIGTERM arrives, or shouldStop says so:
// each frame handles the window's events, steps the engine by the real time since the previous frame (drawing
// the frame in its rendering phase), shows it and sleeps what is left of it when capped. While the window is
// in the background the engine is not stepped and the audio output is paused. Sound and vibration devices are
// opened for the run where present; sources play through the mixer when sound can be heard (the engine keeps
// that output after the run). At the end the renderer, the GL context, the window, the devices and SDL
// itself (SDL_Quit: no other window may be open) are closed in that order. Returns 0, or 1 after logging the
// reason in one line when no window, GL context or font is available or nothing would be seen. The engine
// should run on the real clock (EngineOptions::simulatedClock = false).
int RunWindowed(Engine& engine, const WindowedRunOptions& options = {});

}  // namespace engine
