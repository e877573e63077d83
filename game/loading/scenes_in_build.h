/*
 * Names the build indices that scene loading takes: the loader is 0, the start screen 1, level n
 * is n + 1, so Level7 is 8.
 */
#pragma once

namespace game {

// Scenes by build index.
enum class ScenesInBuild {
  Loader = 0,
  StartScreen = 1,
  Level1 = 2,
  Level2 = 3,
  Level3 = 4,
  Level4 = 5,
  Level5 = 6,
  Level6 = 7,
  Level7 = 8,
  Level8 = 9,
  Level9 = 10,
  Level10 = 11,
  Level11 = 12,
  Level12 = 13,
  Level13 = 14,
  Level14 = 15,
  Level15 = 16,
  Level16 = 17,
  Level17 = 18,
  Level18 = 19,
  Level19 = 20,
  Level20 = 21,
};

}  // namespace game
