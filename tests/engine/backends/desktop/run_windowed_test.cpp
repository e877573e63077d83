#include "engine/backends/desktop/run_windowed.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/gl_driver_pinning.h"
#include "support/gl_fixture.h"

namespace {

class RunWindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run loads and unloads the driver itself; loaded once here, it stays.
    if (const auto missing = platform_testing::LoadGlDriverOrWhyNot()) GTEST_SKIP() << "no GL window here: " << *missing;
  }
  void TearDown() override { engine::Screen::SetSize(1920, 1080); }
};

TEST_F(RunWindowedTest, StepsOneFramePerShownFrameUntilToldToStop) {
  const engine::LogCapture log;
  engine::Engine engine;
  int asked = 0;
  engine::WindowedRunOptions options;
  options.window = {120, 80, "railshot test"};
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
  EXPECT_NE(log.Entries()[0].message.find("video"), std::string::npos) << log.Entries()[0].message;

  if (saved) {
    setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace
