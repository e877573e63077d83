/*
 * Binds the names used in content to the members of clips and sources, and reports clips whose
 * values cannot be played.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"

namespace engine {

void RegisterAudio(content::Registry& registry) {
  registry.DataAsset<AudioClip>("AudioClip")
      .Field("File", &AudioClip::File)
      .Field("Length", &AudioClip::Length)
      .Finish([](AudioClip& clip, content::RecordProblems& problems) {
        if (clip.File.empty()) problems.Report("File", "a clip names its sound file");
        // The negated comparison also catches a NaN length, which `Length <= 0` would let through.
        if (!(clip.Length > 0.0f)) problems.Report("Length", "a clip lasts longer than 0 seconds");
      });
  // Volume is bound to its setter rather than to a field, so an authored 1.5 ends up as 1.
  registry.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Property("volume", &AudioSource::SetVolume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

}  // namespace engine
