// Desktop backend: the window. (see window.h)

#include "engine/backends/desktop/window.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// `srgb` asks for an sRGB-capable framebuffer, which the renderer switches on for the 3D view alone (desktop GL
// only: GLES cannot switch it off again for the interface).
void RequestContext(GlApi api, bool srgb) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, srgb ? 1 : 0);
  if (api == GlApi::Core33) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  }
}

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "?";
}

}  // namespace

Window::Window(const WindowOptions& options) {
  // Each kind of pointer reports itself once: no mouse events made up from touches, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
  }
  std::string refusal;
  // A driver may tie a window to the kind of context it was made for, so each attempt makes its own window.
  // Without an sRGB-capable framebuffer the shaders encode their output themselves.
  for (const auto& [api, srgb] : {std::pair{GlApi::Core33, true}, std::pair{GlApi::Core33, false},
                                  std::pair{GlApi::Gles30, false}}) {
    RequestContext(api, srgb);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      api_ = api;
      break;
    }
    refusal += std::string(refusal.empty() ? "" : "; ") + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot create an OpenGL window: " + refusal);
  }
  if (SDL_GL_SetSwapInterval(1) != 0) Log::Info("vsync is not available: frames are not paced by the display");
  Log::Info("graphics: " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER));
  FollowSize();
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::FollowSize() {
  glm::ivec2 windowSize{0};
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  const glm::ivec2 drawable = DrawableSize();
  pointers_.SetSizes(windowSize, drawable);
  Screen::SetSize(drawable.x, drawable.y);
}

bool Window::PumpEvents(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowSize();
        // Lifts that happen while another window has the focus never arrive.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.CancelAll(input);
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        break;
      default:
        pointers_.Apply(event, input);
        break;
    }
  }
  return !closeRequested_;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
