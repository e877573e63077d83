// Desktop backend: whether a window would be seen.
// Implements: the judgement from SDL's chosen video driver and the display variables. Limits: knows SDL's
// drivers by name. Depends on nothing.

#pragma once

#include <string>
#include <string_view>

namespace engine {

// DISPLAY or WAYLAND_DISPLAY names a display server.
bool DisplayVariableSet();

// Why a window on the video driver SDL chose (empty: none started) would show nothing, or empty when it can
// be seen. Without a display server only a console driver (kmsdrm) shows anything.
std::string InvisibleDisplayReason(std::string_view videoDriver, bool displayVariableSet);

}  // namespace engine
