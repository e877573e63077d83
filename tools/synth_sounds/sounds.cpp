/*
 * Ties each sound's name and length to the function that renders it; Synthesise converts the
 * seconds to a sample count, 0.5 s to 22050, and calls that function.
 */
#include "tools/synth_sounds/sounds.h"

namespace synth {

const std::vector<SoundRecipe>& SoundRecipes() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<SoundRecipe> recipes = {
      {"player_gunshot", 0.5, PlayerGunshot},
      {"enemy_gunshot", 0.4, EnemyGunshot},
      {"player_reload", 1.5, PlayerReload},
      {"player_empty_click", 0.12, EmptyClick},
      {"missile_whizz", 0.9, MissileWhizz},
      {"explosion", 1.2, Explosion},
      {"interface_click", 0.06, InterfaceClick},
      // Eight bars of 4/4 at 120 beats a minute.
      {"level_music", 16.0, LevelMusic},
  };
  return recipes;
}

Samples Synthesise(const SoundRecipe& recipe) { return recipe.make(SampleCount(recipe.seconds)); }

}  // namespace synth
