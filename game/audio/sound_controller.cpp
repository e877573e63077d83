/*
 * Plays the gunshot on each BulletLoss of the character, subscribed in Start; reloading has no
 * subscription here and sounds when its method is called.
 */
#include "game/audio/sound_controller.h"

#include "game/core/required_reference.h"
#include "game/player/character_controller.h"

namespace game {

void SoundController::Start() {
  Required(CharacterController::Instance(), "CharacterController")
      .BulletLoss.Subscribe(this, &SoundController::PlaySoundOfGunshot);
}

void SoundController::PlaySoundOfGunshot() { Required(Shot, "Shot").Play(); }

void SoundController::PlaySoundOfReloading() { Required(Reloading, "Reloading").Play(); }

}  // namespace game
