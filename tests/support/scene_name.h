#pragma once

#include <string>

#include "game/loading/scenes_in_build.h"

namespace testing_support {

// The scene's name in the build ("Loader", "StartScreen", "Level1" to "Level20"), for test names.
inline std::string SceneName(game::ScenesInBuild scene) {
  const int index = static_cast<int>(scene);
  if (scene == game::ScenesInBuild::Loader) return "Loader";
  if (scene == game::ScenesInBuild::StartScreen) return "StartScreen";
  return "Level" + std::to_string(index - static_cast<int>(game::ScenesInBuild::Level1) + 1);
}

}  // namespace testing_support
