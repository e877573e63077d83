// Desktop backend: the audio output heard through the speakers. (see mixer_audio_output.h)

#include "engine/backends/desktop/mixer_audio_output.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/services/log.h"
#include "engine/services/quoted_input.h"

namespace engine {

// Gives each voice the mixer channel of the same number and plays cached, decoded chunks on it.
// Play gets its chunk from ChunkOf, which calls Load on first use, then sets the volume and starts
// the channel. OpenVoice reuses closed ids before it adds new ones. Gain and master volume are
// stored apart and combined in ApplyVolume whenever either changes. Channels only borrow chunks
// from the cache, so they are halted before it is cleared.
void MixerAudioOutput::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerAudioOutput::MixerAudioOutput(std::unique_ptr<AudioDevice> device,
                                   const std::vector<std::filesystem::path>& soundFolders)
    : device_(std::move(device)) {
  if (!device_ || !device_->IsOpen()) throw std::invalid_argument("the mixer output needs an open audio device");
  soundFolders_.reserve(soundFolders.size());
  for (const std::filesystem::path& folder : soundFolders) soundFolders_.emplace_back(folder);
  // An argument of -1 changes nothing and returns the current channel count.
  channels_ = Mix_AllocateChannels(-1);
}

MixerAudioOutput::~MixerAudioOutput() {
  Mix_HaltChannel(-1);
  chunks_.clear();
}

AudioOutput::VoiceId MixerAudioOutput::OpenVoice() {
  VoiceId voice;
  if (freeVoices_.empty()) {
    voice = static_cast<VoiceId>(voices_.size());
    voices_.emplace_back();
    // Grown by doubling, so that a pool filling up reallocates the mixer's channels only a few times.
    if (static_cast<int>(voice) >= channels_) {
      // With 8 channels, voice 8 asks for max(16, 9) = 16. The second term covers a count of 0,
      // where doubling would give nothing: voice 0 then asks for 1.
      channels_ = Mix_AllocateChannels(std::max(2 * channels_, static_cast<int>(voice) + 1));
    }
  } else {
    voice = freeVoices_.back();
    freeVoices_.pop_back();
  }
  voices_[voice] = Voice{.open = true};
  Mix_HaltChannel(static_cast<int>(voice));
  return voice;
}

void MixerAudioOutput::CloseVoice(VoiceId voice) {
  // A second close must stop here, or the id would enter the free list twice and two callers would
  // share one channel.
  if (voice >= voices_.size() || !voices_[voice].open) return;
  Mix_HaltChannel(static_cast<int>(voice));
  voices_[voice] = Voice{};
  freeVoices_.push_back(voice);
}

void MixerAudioOutput::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  Voice& state = voices_.at(voice);
  state.gain = gain;
  const int channel = static_cast<int>(voice);
  // Halted before the checks below, so a null clip or an unloadable file still ends the voice's
  // previous sound.
  Mix_HaltChannel(channel);
  if (!clip) return;
  Mix_Chunk* chunk = ChunkOf(clip->File);
  if (!chunk) return;
  // Set before the start, so that the first samples already play at the right level.
  ApplyVolume(voice);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
  // A sound started in the background waits with the rest.
  if (paused_) Mix_Pause(channel);
}

void MixerAudioOutput::Stop(VoiceId voice) {
  if (voice < voices_.size() && voices_[voice].open) Mix_HaltChannel(static_cast<int>(voice));
}

void MixerAudioOutput::SetGain(VoiceId voice, float gain) {
  voices_.at(voice).gain = gain;
  ApplyVolume(voice);
}

bool MixerAudioOutput::IsPlaying(VoiceId voice) const {
  // SDL_mixer counts a paused channel as playing, so a voice held by SetPaused still reports true.
  return voice < voices_.size() && voices_[voice].open && Mix_Playing(static_cast<int>(voice)) != 0;
}

void MixerAudioOutput::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  for (VoiceId voice = 0; voice < voices_.size(); ++voice) ApplyVolume(voice);
}

void MixerAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

Mix_Chunk* MixerAudioOutput::ChunkOf(const std::string& assetPath) {
  if (const auto found = chunks_.find(assetPath); found != chunks_.end()) return found->second.get();
  // A failed load is stored as a null chunk, so later plays neither search the folders nor log
  // again.
  return chunks_.emplace(assetPath, Load(assetPath)).first->second.get();
}

MixerAudioOutput::Chunk MixerAudioOutput::Load(const std::string& assetPath) const {
  std::string refused;
  for (const content::AssetRoot& folder : soundFolders_) {
    std::string error;
    const std::optional<std::string> normalized = folder.Normalize(assetPath, error);
    if (!normalized) {
      // Another folder may still accept the path; the last refusal is kept for the error line.
      refused = error;
      continue;
    }
    const std::filesystem::path file = folder.FileOf(*normalized);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) continue;
    Chunk chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) Log::Error("sound file " + QuotedInput(file.string()) + " cannot be decoded: " + Mix_GetError());
    // Returned even when null: a file that exists but cannot be decoded ends the search, and later
    // folders are not tried.
    return chunk;
  }
  Log::Error("sound file " + QuotedInput(assetPath) + " " +
             (refused.empty() ? "is in no sound folder" : "is refused: " + refused) + ": it stays silent");
  return nullptr;
}

void MixerAudioOutput::ApplyVolume(VoiceId voice) const {
  const Voice& state = voices_[voice];
  if (!state.open) return;
  const float level = std::clamp(state.gain * masterVolume_, 0.0f, 1.0f);
  // Gain 0.5 at master volume 0.5 gives level 0.25, which is 32 of the mixer's 128 steps. A
  // product above 1 is clamped to full volume.
  Mix_Volume(static_cast<int>(voice), static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

}  // namespace engine
