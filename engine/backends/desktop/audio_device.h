// Desktop backend: the sound device.
// Implements: opening SDL2_mixer on SDL's audio drivers, falling back to the dummy driver or to no mixer.
// Limits: one device per process; what plays on it is the audio output's business. Depends on SDL2, SDL2_mixer,
// and ALSA's library only to keep its messages off standard error.

#pragma once

#include <string>

namespace engine {

// The mixer's output device. When SDL's usual drivers find no sound device, it runs on SDL's dummy driver (the
// mixer works, nothing is heard) or, failing that too, without a mixer; either way it says so in one line.
class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kChunkSize = 1024;

  // True when the mixer runs, on a device or on the dummy driver.
  bool Open();
  void Close();

  bool IsOpen() const { return open_; }
  // Nothing can be heard: no mixer, or the dummy driver.
  bool IsSilent() const { return !open_ || driver_ == "dummy"; }
  // SDL's name for the driver in use; empty while closed.
  const std::string& DriverName() const { return driver_; }

 private:
  bool open_ = false;
  bool forcedDummy_ = false;
  std::string driver_;
};

}  // namespace engine
