#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "game/core/singleton_behaviour.h"

namespace engine::content {
class Registry;
}

namespace game {

// The player's sounds in a level: the gunshot of every bullet the character spends and the reload. Starting a
// source that is playing restarts it, so rapid shots cut each other off. The global volume decides whether
// anything is heard.
class SoundController : public SingletonBehaviour<SoundController> {
 public:
  void PlaySoundOfGunshot();
  void PlaySoundOfReloading();

 protected:
  friend void RegisterAudioComponents(engine::content::Registry& registry);

  // Hears the character's BulletLoss: the level's character must exist by now.
  void Start() override;

  // Nothing plays or stops it; its own settings (play on enable, looping) decide.
  engine::Ref<engine::AudioSource> Music;
  engine::Ref<engine::AudioSource> Shot;
  engine::Ref<engine::AudioSource> Reloading;
};

}  // namespace game
