/*
 * Turns component callbacks into calls on the engine's audio: Awake takes a voice, OnEnable may
 * start it, OnDisable stops it and OnDestroy gives it back. Outside that span voice_ is empty and
 * playback calls do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // Without a voice the value is only stored; the next successful Play passes it on.
  if (voice_) GetEngine().GetAudio().Output().SetGain(*voice_, volume_);
}

void AudioSource::Play() {
  if (!voice_ || !clip || !IsActiveAndEnabled()) return;
  Audio& audio = GetEngine().GetAudio();
  audio.Output().Play(*voice_, clip, loop, volume_);
  audio.TellStarted(*this);
}

void AudioSource::Stop() {
  if (voice_) GetEngine().GetAudio().Output().Stop(*voice_);
}

bool AudioSource::IsPlaying() const { return voice_ && GetEngine().GetAudio().Output().IsPlaying(*voice_); }

void AudioSource::Awake() { voice_ = GetEngine().GetAudio().OpenVoice(); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!voice_) return;
  GetEngine().GetAudio().CloseVoice(*voice_);
  // Emptied so that later calls cannot reach a voice number the output may have reissued.
  voice_.reset();
}

}  // namespace engine
