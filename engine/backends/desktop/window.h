// Desktop backend: the window.
// Implements: a resizable SDL window with an OpenGL 3.3 core (or ES 3.0) context, vsync where offered, and its
// events. Limits: one window at a time. Depends on SDL2 and libepoxy.

#pragma once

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
};

// A resizable desktop window with an OpenGL 3.3 core context (a GLES 3.0 one where the driver refuses core
// 3.3), swapping with vsync where the driver allows. The screen size follows the window's drawable size.
// One window at a time; it starts SDL's video and event handling and stops them when destroyed.
class Window {
 public:
  // Throws std::runtime_error with SDL's reason when no window or context can be made.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlApi Api() const { return api_; }
  glm::ivec2 DrawableSize() const;

  // Handles the events that arrived since the last call: pointers become the input's fingers, size changes
  // reach the screen, a close request ends the window's life. False once a close was requested.
  bool PumpEvents(Input& input);
  bool CloseRequested() const { return closeRequested_; }

  void Swap();

 private:
  void FollowSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi api_ = GlApi::Core33;
  PointerEvents pointers_;
  bool closeRequested_ = false;
};

}  // namespace engine
