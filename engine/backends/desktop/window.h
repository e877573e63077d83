// Desktop backend: the window.
// Implements: a resizable SDL window with an OpenGL 3.3 core (or ES 3.0) context, vsync where offered,
// fullscreen on F11, its events, and whether it is in the background. Limits: one window at a time; refuses to
// open where nothing would be seen unless told to. Depends on SDL2 and libepoxy.

#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/backends/gl/gl_api.h"
#include "engine/backends/desktop/pointer_events.h"

struct SDL_Window;

namespace engine {

class Input;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Railshot";
  // An OpenGL ES 3.0 context (as phones have) instead of OpenGL 3.3 core.
  bool gles = false;
  // Opens even where nothing would be seen (SDL's offscreen driver, no display server): for screenshots,
  // benchmarks and tests, never for play.
  bool allowInvisible = false;
  // Swaps wait for the display's refresh where the driver allows; off for benchmarks that draw uncapped.
  bool vsync = true;
};

// A resizable desktop window with an OpenGL 3.3 core context (a GLES 3.0 one where the driver refuses core
// 3.3, or when asked for), swapping with vsync where the driver allows. The screen size follows the window's
// drawable size. F11 toggles desktop fullscreen, Esc leaves it. One window at a time; it starts SDL's video
// and event handling and stops them when destroyed.
class Window {
 public:
  // Throws std::runtime_error with the reason when no window or context can be made, or when the window would
  // be seen by nobody (unless allowInvisible).
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlApi Api() const { return api_; }
  glm::ivec2 DrawableSize() const;
  // The driver accepted a swap interval of one frame; whether swaps really wait is for the pacer to measure.
  bool VsyncOffered() const { return vsyncOffered_; }
  // The display's refresh rate in Hz; 0 when unknown.
  int RefreshRate() const;

  // Handles the events that arrived since the last call: pointers become the input's fingers, size changes
  // reach the screen, F11 and Esc switch fullscreen, a close request ends the window's life, and leaving for
  // the background cancels the fingers down. False once a close was requested.
  bool PumpEvents(Input& input);
  bool CloseRequested() const { return closeRequested_; }

  // Minimised, hidden, sent to the background by the system, or — on a phone-like device, one with a touch
  // screen or from which a touch arrived — no longer in focus: the game should hold still.
  bool InBackground() const;

  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);

  void Swap();

 private:
  void FollowSize();
  void HandleWindowEvent(std::uint8_t event);
  bool PhoneLike() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi api_ = GlApi::Core33;
  bool vsyncOffered_ = false;
  PointerEvents pointers_;
  bool closeRequested_ = false;
  bool minimised_ = false;
  bool hidden_ = false;
  bool unfocused_ = false;
  bool systemBackground_ = false;
};

}  // namespace engine
