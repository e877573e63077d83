#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

// The silent device: nothing is heard, but every voice keeps what it plays, since when, how loud and how often it
// was started, so that tests and observers can see the sound a run would make. A clip plays for its authored
// length; a looping one until it is stopped.
class SilentAudioOutput final : public AudioOutput {
 public:
  struct Voice {
    bool open = false;
    std::shared_ptr<const AudioClip> clip;  // the clip last played; kept after it ends
    bool loop = false;
    float gain = 1.0f;
    bool playing = false;
    double left = 0.0;         // seconds still to play, when not looping
    std::uint64_t starts = 0;  // Play calls on this voice
  };

  VoiceId OpenVoice() override;
  void CloseVoice(VoiceId voice) override;
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  void SetPaused(bool paused) override { paused_ = paused; }
  void Advance(float seconds) override;

  const Voice& VoiceState(VoiceId voice) const { return voices_.at(voice); }
  float MasterVolume() const { return masterVolume_; }
  bool Paused() const { return paused_; }
  // Play calls on every voice so far.
  std::uint64_t StartCount() const { return starts_; }

 private:
  std::vector<Voice> voices_;
  std::vector<VoiceId> freeVoices_;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  std::uint64_t starts_ = 0;
};

}  // namespace engine
