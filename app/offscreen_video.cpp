/*
 * Steers SDL through its environment, so it has to run before SDL's video starts; an empty display
 * variable counts as unset.
 */
#include "app/offscreen_video.h"

#include <stdlib.h>  // setenv

#include <cstdlib>

namespace app {

void UseOffscreenVideoWithoutDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = (display && *display) || (wayland && *wayland);
  if (!hasDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace app
