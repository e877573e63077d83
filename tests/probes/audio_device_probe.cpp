// Opens and closes the sound device as a windowed run does, so that a test can read everything written to
// standard error on the way.

#include "engine/backends/desktop/audio_device.h"

int main() {
  engine::AudioDevice device;
  return device.Open() ? 0 : 1;
}
