// Desktop backend: the audio output heard through the speakers.
// Implements: engine::AudioOutput on SDL2_mixer, one mixer channel per voice, clips decoded once per file.
// Limits: needs an open mixer (an AudioDevice on a driver that plays); the formats Mix_LoadWAV decodes (the game
// ships WAV); a sound file that cannot be read stays silent with one error line. Depends on SDL2_mixer.

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/backends/desktop/audio_device.h"
#include "engine/content/asset_root.h"

struct Mix_Chunk;

namespace engine {

// Plays every voice on its own mixer channel, at the voice's gain times the global volume. A clip's file is
// found by its asset path in the sound folders, in order, and decoded the first time it plays; later plays reuse
// the decoded sound. Owns the device, so the mixer stays open for as long as anything can play on it.
class MixerAudioOutput final : public AudioOutput {
 public:
  // `device` must be open. Throws std::invalid_argument otherwise.
  MixerAudioOutput(std::unique_ptr<AudioDevice> device, const std::vector<std::filesystem::path>& soundFolders);
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  VoiceId OpenVoice() override;
  void CloseVoice(VoiceId voice) override;
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;
  // The mixer plays in real time on its own: nothing to do.
  void Advance(float seconds) override { static_cast<void>(seconds); }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  struct Voice {
    bool open = false;
    float gain = 1.0f;
  };

  // The decoded sound of a file; null when it cannot be found or decoded (said once).
  Mix_Chunk* ChunkOf(const std::string& assetPath);
  Chunk Load(const std::string& assetPath) const;
  void ApplyVolume(VoiceId voice) const;

  // Declared first: the mixer closes after every chunk is freed.
  std::unique_ptr<AudioDevice> device_;
  std::vector<content::AssetRoot> soundFolders_;
  std::unordered_map<std::string, Chunk> chunks_;
  std::vector<Voice> voices_;
  std::vector<VoiceId> freeVoices_;
  int channels_ = 0;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
