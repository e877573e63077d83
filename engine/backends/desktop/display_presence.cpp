// Desktop backend: whether a window would be seen. (see display_presence.h)

#include "engine/backends/desktop/display_presence.h"

#include <cstdlib>

namespace engine {

bool DisplayVariableSet() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::string InvisibleDisplayReason(std::string_view videoDriver, bool displayVariableSet) {
  // Checked before the variables because these drivers show nothing even when DISPLAY is set.
  if (videoDriver == "offscreen" || videoDriver == "dummy") {
    return "SDL's " + std::string(videoDriver) + " video driver shows nothing";
  }
  // An empty driver name gets this reason too, but only when neither variable is set.
  if (!displayVariableSet && videoDriver != "kmsdrm") return "DISPLAY and WAYLAND_DISPLAY are unset";
  return {};
}

}  // namespace engine
