#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class AudioSource;

// The engine's sound: the output the audio sources play through (the silent device unless another is given) and
// the global volume 0..1 that scales them all. Observers hear every source that starts and every write of the
// volume, whatever the output, so a trace sees the sound of a run that nobody hears.
class Audio {
 public:
  using ObserverId = std::uint64_t;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Only while no source holds a voice: voices belong to the output that opened them. Throws otherwise.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  bool HoldsVoices() const { return openVoices_ > 0; }
  AudioOutput& Output() { return *output_; }
  const AudioOutput& Output() const { return *output_; }

  float Volume() const { return volume_; }
  // Clamped to 0..1; a value that is not a number is silence. Observers hear every write, also an unchanged one.
  void SetVolume(float volume);

  ObserverId AddStartObserver(std::function<void(const AudioSource&)> observer);
  void RemoveStartObserver(ObserverId id);
  ObserverId AddVolumeObserver(std::function<void(float)> observer);
  void RemoveVolumeObserver(ObserverId id);

  // Once a frame, by the unscaled frame delta.
  void Advance(float realDelta) { output_->Advance(realDelta); }

  // Used by AudioSource.
  AudioOutput::VoiceId OpenVoice();
  void CloseVoice(AudioOutput::VoiceId voice);
  void TellStarted(const AudioSource& source) const;

 private:
  std::unique_ptr<AudioOutput> output_;
  std::size_t openVoices_ = 0;
  float volume_ = 1.0f;
  std::vector<std::pair<ObserverId, std::function<void(const AudioSource&)>>> startObservers_;
  std::vector<std::pair<ObserverId, std::function<void(float)>>> volumeObservers_;
  ObserverId nextObserverId_ = 1;
};

}  // namespace engine
