#pragma once

#include <memory>
#include <optional>

#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

namespace engine {

struct AudioClip;

// Plays one clip at a time through the engine's audio, at its own volume times the global one. Playing again
// restarts the clip from its beginning rather than adding a second sound. A source that is disabled or whose
// object is deactivated stops and plays nothing until it is back.
class AudioSource final : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  // Takes effect at the next Play.
  bool loop = false;
  bool playOnEnable = false;

  // Clamped to 0..1; applies to a clip already playing too.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  // From the clip's start; does nothing without a clip or while the source is not active and enabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::optional<AudioOutput::VoiceId> voice_;
  float volume_ = 1.0f;
};

}  // namespace engine
