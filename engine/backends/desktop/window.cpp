// Desktop backend: the window. (see window.h)

#include "engine/backends/desktop/window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/backends/desktop/display_presence.h"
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

// Without an sRGB-capable framebuffer the shaders encode their output themselves.
struct ContextRequest {
  GlApi api;
  bool srgb;
};

std::vector<ContextRequest> ContextsToTry(const WindowOptions& options) {
  if (options.gles) return {{GlApi::Gles30, false}};
  return {{GlApi::Core33, true}, {GlApi::Core33, false}, {GlApi::Gles30, false}};
}

void RefuseUnseen(const std::string& reason) {
  if (!reason.empty()) throw std::runtime_error("no display to show the window on (" + reason + ")");
}

// Starts SDL's video, refusing (and stopping it again) where the window would be seen by nobody.
void StartVideo(const WindowOptions& options) {
  // Each kind of pointer reports itself once: no mouse events made up from touches, nor the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGINT and SIGTERM belong to the frame loop (StopSignals), not to SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Judged first from the driver asked for, before SDL tries drivers that would write their own complaints.
  if (!options.allowInvisible) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    RefuseUnseen(InvisibleDisplayReason(asked ? asked : "", DisplayVariableSet()));
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL's video: ") + SDL_GetError());
  }
  if (options.allowInvisible) return;
  // Then from the driver SDL chose: with no display server reachable it may settle for an offscreen one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string reason = InvisibleDisplayReason(driver ? driver : "", DisplayVariableSet());
  if (!reason.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  RefuseUnseen(reason);
}

}  // namespace

Window::Window(const WindowOptions& options) {
  StartVideo(options);
  std::string refusal;
  // A driver may tie a window to the kind of context it was made for, so each attempt makes its own window.
  for (const auto& [api, srgb] : ContextsToTry(options)) {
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
    throw std::runtime_error(std::string("cannot create an OpenGL") + (options.gles ? " ES" : "") +
                             " window: " + refusal);
  }
  vsyncOffered_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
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

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

void Window::FollowSize() {
  glm::ivec2 windowSize{0};
  SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
  const glm::ivec2 drawable = DrawableSize();
  pointers_.SetSizes(windowSize, drawable);
  Screen::SetSize(drawable.x, drawable.y);
}

bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Info(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
  FollowSize();
}

bool Window::PhoneLike() const { return SDL_GetNumTouchDevices() > 0 || pointers_.TouchSeen(); }

bool Window::InBackground() const {
  return minimised_ || hidden_ || systemBackground_ || (unfocused_ && PhoneLike());
}

void Window::HandleWindowEvent(std::uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowSize();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

bool Window::PumpEvents(Input& input) {
  const bool wasInBackground = InBackground();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        // Lifts that happen while another window has the focus never arrive.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.CancelAll(input);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        systemBackground_ = true;
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        systemBackground_ = false;
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
        if (event.key.keysym.sym == SDLK_ESCAPE && IsFullscreen()) SetFullscreen(false);
        break;
      default:
        pointers_.Apply(event, input);
        break;
    }
  }
  if (InBackground() && !wasInBackground) pointers_.CancelAll(input);
  return !closeRequested_;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
