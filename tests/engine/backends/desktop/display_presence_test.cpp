/*
 * Checks which SDL video drivers count as visible, given whether a display variable is set; an
 * empty reason means the driver passes.
 */
#include "engine/backends/desktop/display_presence.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(DisplayPresenceTest, OnlyDriversThatShowSomethingPass) {
  struct Case {
    const char* driver;
    bool displayVariableSet;
    std::string reason;
  };
  // x11 depends on the variable, kmsdrm passes without one, and offscreen is refused even with
  // one.
  const Case cases[] = {
      {"x11", true, ""},
      {"wayland", true, ""},
      {"kmsdrm", false, ""},
      {"offscreen", true, "SDL's offscreen video driver shows nothing"},
      {"dummy", false, "SDL's dummy video driver shows nothing"},
      {"x11", false, "DISPLAY and WAYLAND_DISPLAY are unset"},
      {"", false, "DISPLAY and WAYLAND_DISPLAY are unset"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::InvisibleDisplayReason(c.driver, c.displayVariableSet), c.reason)
        << c.driver << (c.displayVariableSet ? " with" : " without") << " a display variable";
  }
}

}  // namespace
