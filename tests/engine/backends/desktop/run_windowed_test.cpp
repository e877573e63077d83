/*
 * Runs whole windowed sessions through RunWindowed and judges them by the exit code, the engine's
 * frame count and the captured log. A run steps the engine, asks shouldStop after each frame, and
 * returns 0 when told to stop or 1 when it has no window to show. The sound tests then look at
 * which audio output the engine was left with. SDL picks its drivers from environment variables,
 * so these are set before the run starts.
 */
#include "engine/backends/desktop/run_windowed.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_output.h"
#include "engine/backends/desktop/mixer_audio_output.h"
#include "engine/runtime/engine.h"
#include "engine/services/log.h"
#include "support/scoped_variable.h"
#include "support/gl_driver_pinning.h"
#include "support/gl_fixture.h"
#include "support/manual_pacing_clock.h"

namespace {

class RunWindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run loads and unloads the driver itself; loaded once here, it stays.
    if (const auto missing = platform_testing::LoadGlDriverOrWhyNot()) GTEST_SKIP() << "no GL window here: " << *missing;
  }
  // The screen size is static and keeps the run's window size, so it is put back for tests that
  // come later in the process.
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
  // True on the third asking. The count of 3 frames below shows the question comes after a frame:
  // asked before it, the run would end with 2.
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
  // Copied into a string, because the pointer from getenv may not survive the setenv on the next
  // line.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  const engine::LogCapture log;
  engine::Engine engine;

  // No clock is passed: the run fails before any frame needs pacing.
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
    // The predicate itself never ends the run, so a return with frame 2 on the clock can come from
    // the signal alone. The raise happens between frames, and no third one may start after it.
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
  // The refusal under test names the offscreen driver, so on another one there is nothing to
  // check.
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "the tests run on another video driver";
  const engine::LogCapture log;
  engine::Engine engine;
  engine::WindowedRunOptions options;
  // Filled in by hand instead of through TestWindow, so nothing here asks for a window that may
  // stay unseen.
  options.window = {120, 80, "railshot test"};
  EXPECT_EQ(engine::RunWindowed(engine, options), 1);
  EXPECT_EQ(engine.Clock().frame, 0u);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].message, "no display to show the window on (SDL's offscreen video driver shows nothing)");
}

// One audio driver and what the run should make of it. The name also ends up in the test's name
// and in a file name, so it must be unique and made of letters, digits or underscores.
struct SoundOutputCase {
  const char* name;
  const char* driver;
  bool sourceBeforeTheRun;
  bool mixer;  // else the silent output
  std::size_t infoLines;  // about the sound; the other devices say their own
};

// PrintToStringParamName builds the test names through this; without it they would come from
// googletest's default printing of the struct.
void PrintTo(const SoundOutputCase& c, std::ostream* out) { *out << c.name; }

class RunWindowedSoundTest : public RunWindowedTest, public ::testing::WithParamInterface<SoundOutputCase> {};

TEST_P(RunWindowedSoundTest, PlaysThroughTheMixerOnlyWhereSoundCanBeHeard) {
  const SoundOutputCase& c = GetParam();
  const testing_support::ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
  // The disk driver writes its mix to a file instead of a device. A name for each case keeps the
  // cases from sharing one.
  const std::string mixed = ::testing::TempDir() + "/run_windowed_" + c.name + ".raw";
  const testing_support::ScopedVariable file("SDL_DISKAUDIOFILE", mixed.c_str());
  const testing_support::ScopedVariable delay("SDL_DISKAUDIODELAY", "1");
  const engine::LogCapture log;
  {
    engine::Engine engine;
    if (c.sourceBeforeTheRun) engine.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    engine::WindowedRunOptions options;
    options.window = platform_testing::TestWindow(64, 64);
    // One frame is enough, as the output is chosen by then.
    options.shouldStop = [] { return true; };
    ASSERT_EQ(engine::RunWindowed(engine, options), 0);
    // The output stays with the engine after the run returns, so it is looked up inside this
    // block, while the engine lives.
    engine::AudioOutput& output = engine.GetAudio().Output();
    EXPECT_EQ(dynamic_cast<engine::MixerAudioOutput*>(&output) != nullptr, c.mixer);
    EXPECT_EQ(dynamic_cast<engine::SilentAudioOutput*>(&output) != nullptr, !c.mixer);
  }
  std::size_t aboutSound = 0;
  for (const engine::LogEntry& entry : log.Entries(engine::LogLevel::Info)) {
    if (entry.message.find("sound") != std::string::npos) ++aboutSound;
  }
  EXPECT_EQ(aboutSound, c.infoLines);
  EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty());
  // The engine has gone with the block above, so nothing of it is still writing the file.
  std::filesystem::remove(mixed);
}

// SourcesMadeFirst uses the same working driver as DiskDriver, yet stays silent and says so in one
// line: a source made before the run keeps the output it started with. The dummy driver is silent
// without a word, while a driver that cannot start is worth a line.
INSTANTIATE_TEST_SUITE_P(
    Drivers, RunWindowedSoundTest,
    ::testing::Values(SoundOutputCase{"DiskDriver", "disk", false, true, 0},
                      SoundOutputCase{"DummyDriver", "dummy", false, false, 0},
                      SoundOutputCase{"NoSoundDevice", "no_such_driver", false, false, 1},
                      SoundOutputCase{"SourcesMadeFirst", "disk", true, false, 1}),
    ::testing::PrintToStringParamName());

}  // namespace
