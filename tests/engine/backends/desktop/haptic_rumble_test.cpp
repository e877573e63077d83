/*
 * Checks that vibrating without a haptic device logs one line, however often it is asked for, and
 * still counts.
 */
#include "engine/backends/desktop/haptic_rumble.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/services/log.h"

namespace {

TEST(HapticRumbleTest, WithoutAHapticDeviceVibrationIsSilentAndSaidOnce) {
  const engine::LogCapture log;
  engine::Input input;
  {
    const engine::HapticRumble rumble(input);
    if (rumble.HasDevice()) GTEST_SKIP() << "this machine has a haptic device";
    input.Vibrate();
    input.Vibrate();
  }
  // The rumble's scope has ended, so this call must not reach the destroyed object, yet Input
  // still counts it.
  input.Vibrate();  // after the rumble is gone
  EXPECT_EQ(input.VibrationCount(), 3);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.Entries()[0].message.rfind("no haptic device: vibration is silent", 0), 0u);
}

}  // namespace
