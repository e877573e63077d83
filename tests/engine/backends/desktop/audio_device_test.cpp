#include "engine/backends/desktop/audio_device.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "support/scoped_variable.h"

namespace {

// Runs with SDL_AUDIODRIVER set as given and puts the old value back afterwards.
class AudioDriverVariable : public testing_support::ScopedVariable {
 public:
  explicit AudioDriverVariable(const char* value) : ScopedVariable("SDL_AUDIODRIVER", value) {}
};

TEST(AudioDeviceTest, WithoutASoundDeviceTheMixerRunsSilentlyOnTheDummyDriver) {
  struct Case {
    const char* driver;
    std::size_t infoLines;
  };
  // A driver that cannot open stands for the missing sound device.
  for (const Case& c : {Case{"dummy", 0}, Case{"no_such_driver", 1}}) {
    SCOPED_TRACE(c.driver);
    const AudioDriverVariable variable(c.driver);
    const engine::LogCapture log;
    engine::AudioDevice audio;
    EXPECT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(audio.DriverName(), "dummy");
    ASSERT_EQ(log.Entries().size(), c.infoLines);
    if (c.infoLines > 0) {
      EXPECT_NE(log.Entries()[0].message.find("dummy driver"), std::string::npos);
    }
    EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty());

    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(audio.DriverName(), "");
  }
}

TEST(AudioDeviceTest, ClosingLeavesTheChoiceOfDriverToTheNextOpening) {
  const AudioDriverVariable variable("no_such_driver");
  const engine::LogCapture log;
  engine::AudioDevice first;
  ASSERT_TRUE(first.Open());
  first.Close();

  // The dummy driver was forced for the first device only, so the missing device is found missing again.
  engine::AudioDevice second;
  ASSERT_TRUE(second.Open());
  EXPECT_EQ(log.Entries().size(), 2u);
}

// SDL picks its driver as a played run does (no SDL_AUDIODRIVER). Without a sound card, ALSA would write its own
// lines about the missing card; all that may reach standard error is the device's one line.
TEST(AudioDeviceTest, WithTheDriverLeftToSdlStandardErrorHoldsAtMostTheOneInformationLine) {
  const std::string command = std::string("env -u SDL_AUDIODRIVER '") + RAILSHOT_AUDIO_DEVICE_PROBE + "' 2>&1";
  FILE* probe = popen(command.c_str(), "r");
  ASSERT_NE(probe, nullptr);
  std::string output;
  char buffer[256];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, probe)) output.append(buffer, read);
  EXPECT_EQ(pclose(probe), 0) << output;

  if (output.empty()) return;  // a sound device opened
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  EXPECT_EQ(output.rfind("info: no sound device", 0), 0u) << output;
}

}  // namespace
