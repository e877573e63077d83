/*
 * Finds the particles and the countdown on its own object, then starts one after the other; the
 * particles come first, and a missing reference throws.
 */
#include "game/enemies/bomb_explode_effect.h"

#include "game/core/destroy_countdown.h"
#include "game/core/required_reference.h"

namespace game {

void BombExplodeEffect::Awake() {
  if (!ExplodeEffect) ExplodeEffect = GetComponent<engine::ParticleEffect>();
  if (!DestroyCountdown) DestroyCountdown = GetComponent<game::DestroyCountdown>();
}

void BombExplodeEffect::PlayAndDestroy() {
  Required(ExplodeEffect, "ExplodeEffect").Play();
  Required(DestroyCountdown, "DestroyCountdown").DestoyObject();
}

}  // namespace game
