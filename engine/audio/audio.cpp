/*
 * Holds the one output that sources play through, the global volume and two observer lists.
 * Sources open and close their voices here, which keeps the count SetOutput checks, but they play,
 * stop and set gain directly on the output and report a start through TellStarted.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/silent_audio_output.h"

namespace engine {

Audio::Audio() : output_(std::make_unique<SilentAudioOutput>()) {}

Audio::~Audio() = default;

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
  if (!output) throw std::invalid_argument("an audio output is required");
  if (openVoices_ > 0) throw std::logic_error("the audio output cannot change while sources hold voices");
  output_ = std::move(output);
  // The new output has not seen earlier SetVolume calls, so it gets the current volume at once.
  output_->SetMasterVolume(volume_);
}

void Audio::SetVolume(float volume) {
  // NaN needs its own test because std::clamp would pass it through; 1.5 becomes 1 and -0.2
  // becomes 0.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  output_->SetMasterVolume(volume_);
  for (const auto& [id, observer] : volumeObservers_) observer(volume_);
}

Audio::ObserverId Audio::AddStartObserver(std::function<void(const AudioSource&)> observer) {
  startObservers_.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

void Audio::RemoveStartObserver(ObserverId id) {
  std::erase_if(startObservers_, [id](const auto& entry) { return entry.first == id; });
}

Audio::ObserverId Audio::AddVolumeObserver(std::function<void(float)> observer) {
  // Both observer lists draw ids from one counter, so passing an id to the wrong Remove call
  // matches nothing.
  volumeObservers_.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

void Audio::RemoveVolumeObserver(ObserverId id) {
  std::erase_if(volumeObservers_, [id](const auto& entry) { return entry.first == id; });
}

AudioOutput::VoiceId Audio::OpenVoice() {
  const AudioOutput::VoiceId voice = output_->OpenVoice();
  ++openVoices_;
  return voice;
}

void Audio::CloseVoice(AudioOutput::VoiceId voice) {
  output_->CloseVoice(voice);
  --openVoices_;
}

void Audio::TellStarted(const AudioSource& source) const {
  for (const auto& [id, observer] : startObservers_) observer(source);
}

}  // namespace engine
