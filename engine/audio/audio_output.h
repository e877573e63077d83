#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// Where sounds go: the silent device in headless runs and tests, a mixer on a real device later. Each audio
// source owns one voice for its whole life; a voice plays one clip at a time.
class AudioOutput {
 public:
  using VoiceId = std::uint32_t;

  virtual ~AudioOutput() = default;

  virtual VoiceId OpenVoice() = 0;
  virtual void CloseVoice(VoiceId voice) = 0;
  // From the clip's start, cutting off whatever the voice was playing.
  virtual void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The global volume, 0..1, which scales every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // While the game is in the background every voice holds where it is; resuming goes on from there.
  virtual void SetPaused(bool paused) = 0;
  // Once a frame, by the unscaled frame delta: sound runs in real time, slow motion does not stretch it.
  virtual void Advance(float seconds) = 0;
};

}  // namespace engine
