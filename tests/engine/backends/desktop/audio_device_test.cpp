#include "engine/backends/desktop/audio_device.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/log.h"

namespace {

// Runs with SDL_AUDIODRIVER set as given and puts the old value back afterwards.
class AudioDriverVariable {
 public:
  explicit AudioDriverVariable(const char* value) {
    if (const char* old = std::getenv(kName)) old_ = old;
    setenv(kName, value, 1);
  }
  ~AudioDriverVariable() {
    if (old_) {
      setenv(kName, old_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  AudioDriverVariable(const AudioDriverVariable&) = delete;
  AudioDriverVariable& operator=(const AudioDriverVariable&) = delete;

 private:
  static constexpr const char* kName = "SDL_AUDIODRIVER";
  std::optional<std::string> old_;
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

}  // namespace
