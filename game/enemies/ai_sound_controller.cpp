/*
 * Plays the gunshot source for each missile and throws when Shot is missing.
 */
#include "game/enemies/ai_sound_controller.h"

#include "game/core/required_reference.h"

namespace game {

void AISoundController::PlaySoundOfGunshot(const engine::Ref<engine::SceneObject>& /*missile*/) {
  Required(Shot, "Shot").Play();
}

}  // namespace game
