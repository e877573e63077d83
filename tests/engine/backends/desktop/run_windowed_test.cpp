#include "engine/backends/desktop/run_windowed.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/gl_driver_pinning.h"
#include "support/gl_fixture.h"
#include "support/manual_pacing_clock.h"

namespace {

class RunWindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run loads and unloads the driver itself; loaded once here, it stays.
    std::string unavailable;
    if (!platform_testing::OpenTestWindow(platform_testing::TestWindow(64, 64), unavailable)) {
      GTEST_SKIP() << "no GL window here: " << unavailable;
    }
  }
  void TearDown() override { engine::Screen::SetSize(1920, 1080); }

  // The runs are paced on it, so they never wait.
  platform_testing::ManualPacingClock clock_;
};

TEST_F(RunWindowedTest, StepsOneFramePerShownFrameUntilToldToStop) {
  const engine::LogCapture log;
  engine::Engine engine;
  int asked = 0;
  engine::WindowedRunOptions options;
  options.window = platform_testing::TestWindow(120, 80);
  options.clock = &clock_;
  options.shouldStop = [&] { return ++asked == 3; };

  EXPECT_EQ(engine::RunWindowed(engine, options), 0);
  EXPECT_EQ(engine.Clock().frame, 3u);
  EXPECT_EQ(engine::Screen::Width(), 120);
  EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty());
  // The run's renderer is gone with the run, and the engine no longer calls it.
  engine.Step(1.0f / 60.0f);
}

TEST_F(RunWindowedTest, WithoutAWindowTheRunFailsWithOneError) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  const engine::LogCapture log;
  engine::Engine engine;

  EXPECT_EQ(engine::RunWindowed(engine), 1);
  EXPECT_EQ(engine.Clock().frame, 0u);
  ASSERT_EQ(log.Entries(engine::LogLevel::Error).size(), 1u);
  const std::string& message = log.Entries()[0].message;
  EXPECT_TRUE(message.starts_with("no display to show the window on (") ||
              message.starts_with("cannot start SDL's video: "))
      << message;

  if (saved) {
    setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

TEST_F(RunWindowedTest, SigtermEndsTheRunInOrderAfterTheFrame) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const engine::LogCapture log;
    engine::Engine engine;
    engine::WindowedRunOptions options;
    options.window = platform_testing::TestWindow(120, 80);
    options.clock = &clock_;
    options.shouldStop = [&] {
      if (engine.Clock().frame == 2) std::raise(signal);
      return false;
    };
    EXPECT_EQ(engine::RunWindowed(engine, options), 0);
    EXPECT_EQ(engine.Clock().frame, 2u);
    EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty());
  }
}

TEST_F(RunWindowedTest, AWindowNobodyWouldSeeIsRefusedForPlayInOneLine) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "the tests run on another video driver";
  const engine::LogCapture log;
  engine::Engine engine;
  engine::WindowedRunOptions options;
  options.window = {120, 80, "railshot test"};
  EXPECT_EQ(engine::RunWindowed(engine, options), 1);
  EXPECT_EQ(engine.Clock().frame, 0u);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message, "no display to show the window on (SDL's offscreen video driver shows nothing)");
}

}  // namespace
