/*
 * Simulates playback by counting down each voice's remaining seconds in Advance. A voice id is an
 * index into voices_; closed slots stay in place and their numbers wait in freeVoices_ for reuse,
 * so the other ids keep their meaning.
 */
#include "engine/audio/silent_audio_output.h"

#include "engine/audio/audio_clip.h"

namespace engine {

AudioOutput::VoiceId SilentAudioOutput::OpenVoice() {
  VoiceId voice;
  if (freeVoices_.empty()) {
    voice = static_cast<VoiceId>(voices_.size());
    voices_.emplace_back();
  } else {
    voice = freeVoices_.back();
    freeVoices_.pop_back();
  }
  voices_[voice] = Voice{};
  voices_[voice].open = true;
  return voice;
}

void SilentAudioOutput::CloseVoice(VoiceId voice) {
  // The open check keeps a second close from listing the number twice, which would hand one voice
  // to two callers.
  if (voice >= voices_.size() || !voices_[voice].open) return;
  voices_[voice] = Voice{};
  freeVoices_.push_back(voice);
}

void SilentAudioOutput::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  Voice& state = voices_.at(voice);
  state.clip = clip;
  state.loop = loop;
  state.gain = gain;
  state.left = clip ? clip->Length : 0.0;
  // A loop plays even at length 0, since Advance never counts it down.
  state.playing = clip && (loop || state.left > 0.0);
  ++state.starts;
  ++starts_;
}

void SilentAudioOutput::Stop(VoiceId voice) {
  Voice& state = voices_.at(voice);
  state.playing = false;
  state.left = 0.0;
}

void SilentAudioOutput::SetGain(VoiceId voice, float gain) { voices_.at(voice).gain = gain; }

bool SilentAudioOutput::IsPlaying(VoiceId voice) const { return voice < voices_.size() && voices_[voice].playing; }

void SilentAudioOutput::Advance(float seconds) {
  if (paused_) return;
  for (Voice& voice : voices_) {
    if (!voice.playing || voice.loop) continue;
    // Repeated subtraction can leave a tiny remainder, which the tolerance below treats as
    // finished instead of playing one more frame.
    voice.left -= seconds;
    // A clip whose end falls within a frame has played through at that frame's end.
    if (voice.left <= 1e-9) {
      voice.left = 0.0;
      voice.playing = false;
    }
  }
}

}  // namespace engine
