#pragma once

#include <cstddef>
#include <vector>

#include "tools/synth_sounds/signal.h"

namespace synth {

// One sound of the game: its file name (without ".wav"), its length, and how it is made.
struct SoundRecipe {
  const char* name;
  double seconds;
  Samples (*make)(std::size_t count);
};

// Every sound the game plays, in a fixed order. Lengths match the clips' authored lengths in assets/data/sounds.
const std::vector<SoundRecipe>& SoundRecipes();

Samples Synthesise(const SoundRecipe& recipe);

// The recipes, each `count` samples long.
Samples PlayerGunshot(std::size_t count);
Samples EnemyGunshot(std::size_t count);
Samples PlayerReload(std::size_t count);
Samples EmptyClick(std::size_t count);
Samples MissileWhizz(std::size_t count);
Samples Explosion(std::size_t count);
Samples InterfaceClick(std::size_t count);
// Loops seamlessly: every note that rings past the end carries on at the start.
Samples LevelMusic(std::size_t count);

}  // namespace synth
