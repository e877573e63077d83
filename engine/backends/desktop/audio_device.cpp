// Desktop backend: the sound device. (see audio_device.h)

#include "engine/backends/desktop/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "engine/services/log.h"

namespace engine {

namespace {

// ALSA writes its own lines to standard error when it finds no card; the reason reaches us through SDL anyway.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL's audio with the driver it picks (or the one SDL_AUDIODRIVER names), then the mixer on it.
bool StartMixer(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(AudioDevice::kFrequency, MIX_DEFAULT_FORMAT, AudioDevice::kChannels, AudioDevice::kChunkSize) !=
      0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

bool AudioDevice::Open() {
  if (open_) return true;
  // The same library SDL loads for its ALSA driver: quiet for as long as this device is in use.
  snd_lib_error_set_handler(IgnoreAlsaMessage);
  std::string error;
  open_ = StartMixer(error);
  if (!open_) {
    // The dummy driver is never picked by itself; an override beats an SDL_AUDIODRIVER naming another driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    forcedDummy_ = true;
    std::string dummyError;
    open_ = StartMixer(dummyError);
    if (open_) {
      Log::Info("no sound device (" + error + "): audio runs on SDL's dummy driver and is silent");
    } else {
      Log::Info("no sound device (" + error + "; dummy driver: " + dummyError + "): audio is silent");
    }
  }
  if (open_) driver_ = SDL_GetCurrentAudioDriver();
  return open_;
}

void AudioDevice::Close() {
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (forcedDummy_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  snd_lib_error_set_handler(nullptr);
  open_ = false;
  forcedDummy_ = false;
  driver_.clear();
}

}  // namespace engine
