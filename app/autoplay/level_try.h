#pragma once

#include <string>

namespace app {

// How one try of a level went, as the autoplay player saw it.
struct LevelTry {
  enum class Result { Won, Lost, TimedOut };
  int level = 1;      // level number, 1 for the first level
  int attempt = 1;    // 1 to 3
  Result result = Result::Won;
  double seconds = 0.0;  // game time from the round's start to its end (or to the time limit)
  int shots = 0;
  int hits = 0;  // shots that killed an enemy or set off a barrel
  // The character's count, which goes below 0 when a missile already in flight hits after the defeat.
  int livesLeft = 0;
};

// One line, e.g. "level 3 try 1: won in 48.2 s, 11 shots, 9 hits, accuracy 82%, 2 lives left". Accuracy is hits
// per shot in whole percent, rounded half up; 0% with no shot. A count of lives below 0 reads as none left.
std::string DescribeLevelTry(const LevelTry& levelTry);

}  // namespace app
