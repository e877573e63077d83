#pragma once

namespace app {

// Without a display (no DISPLAY nor WAYLAND_DISPLAY), drawing runs on SDL's offscreen video driver, which needs
// no X server; a driver chosen in SDL_VIDEODRIVER stays.
void UseOffscreenVideoWithoutDisplay();

}  // namespace app
