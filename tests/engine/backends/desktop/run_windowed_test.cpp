#include "engine/backends/desktop/run_windowed.h"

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

namespace {

class RunWindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_testing::UseOffscreenVideoUnlessChosen();
    try {
      // The run loads and unloads the driver itself; loaded once here, it stays.
      const engine::Window probe(engine::WindowOptions{64, 64, "probe"});
      platform_testing::KeepGlDriverLoaded();
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no GL window here: " << error.what();
    }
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

struct SoundOutputCase {
  const char* name;
  const char* driver;
  bool sourceBeforeTheRun;
  bool mixer;  // else the silent output
  std::size_t infoLines;  // about the sound; the other devices say their own
};

void PrintTo(const SoundOutputCase& c, std::ostream* out) { *out << c.name; }

class RunWindowedSoundTest : public RunWindowedTest, public ::testing::WithParamInterface<SoundOutputCase> {};

TEST_P(RunWindowedSoundTest, PlaysThroughTheMixerOnlyWhereSoundCanBeHeard) {
  const SoundOutputCase& c = GetParam();
  const testing_support::ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
  const std::string mixed = ::testing::TempDir() + "/run_windowed_" + c.name + ".raw";
  const testing_support::ScopedVariable file("SDL_DISKAUDIOFILE", mixed.c_str());
  const testing_support::ScopedVariable delay("SDL_DISKAUDIODELAY", "1");
  const engine::LogCapture log;
  {
    engine::Engine engine;
    if (c.sourceBeforeTheRun) engine.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    engine::WindowedRunOptions options;
    options.window = {64, 64, "railshot test"};
    options.shouldStop = [] { return true; };
    ASSERT_EQ(engine::RunWindowed(engine, options), 0);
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
  std::filesystem::remove(mixed);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, RunWindowedSoundTest,
    ::testing::Values(SoundOutputCase{"DiskDriver", "disk", false, true, 0},
                      SoundOutputCase{"DummyDriver", "dummy", false, false, 0},
                      SoundOutputCase{"NoSoundDevice", "no_such_driver", false, false, 1},
                      SoundOutputCase{"SourcesMadeFirst", "disk", true, false, 1}),
    ::testing::PrintToStringParamName());

}  // namespace
