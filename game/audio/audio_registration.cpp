/*
 * Ties the sound components to the names authored content uses for them, with underscores and
 * capitals exactly as in the members.
 */
#include "game/audio/audio_registration.h"

#include "engine/content/registry.h"
#include "game/audio/facebook_manager.h"
#include "game/audio/global_audio_listener.h"
#include "game/audio/sound_controller.h"

namespace game {

void RegisterAudioComponents(engine::content::Registry& registry) {
  // Shot and Reloading are marked as required and Music is not, so code using Music has to allow
  // for content that leaves it out.
  registry.Component<SoundController>("SoundController")
      .Field("_dontDestroyOnLoad", &SoundController::_dontDestroyOnLoad)
      .Field("Music", &SoundController::Music)
      .Field("Shot", &SoundController::Shot, engine::content::kRequired)
      .Field("Reloading", &SoundController::Reloading, engine::content::kRequired)
      .Operation("PlaySoundOfGunshot", &SoundController::PlaySoundOfGunshot)
      .Operation("PlaySoundOfReloading", &SoundController::PlaySoundOfReloading);

  registry.Component<GlobalAudioListener>("GlobalAudioListener")
      .Field("_dontDestroyOnLoad", &GlobalAudioListener::_dontDestroyOnLoad)
      .Operation("TurnOffSound", &GlobalAudioListener::TurnOffSound);

  // Nothing is callable here, as the component does its work in Awake and in the SDK's callbacks.
  registry.Component<FacebookManager>("FacebookManager")
      .Field("_dontDestroyOnLoad", &FacebookManager::_dontDestroyOnLoad);
}

}  // namespace game
