/*
 * Turns the record of one level try into a single report line, using small helpers for the
 * result's words and for singular or plural counts.
 */
#include "app/autoplay/level_try.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

const char* ResultWords(LevelTry::Result result) {
  switch (result) {
    case LevelTry::Result::Won:
      return "won in";
    case LevelTry::Result::Lost:
      return "lost in";
    case LevelTry::Result::TimedOut:
      return "not over after";
  }
  // Reached only by a value outside the enumerators, so the line can still be written.
  return "?";
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribeLevelTry(const LevelTry& levelTry) {
  // Doubling both sides rounds in whole numbers: 1 hit in 8 shots gives (200 + 8) / 16 = 13, from
  // 12.5%.
  const int accuracy = levelTry.shots > 0 ? (levelTry.hits * 200 + levelTry.shots) / (levelTry.shots * 2) : 0;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", levelTry.seconds);
  return "level " + std::to_string(levelTry.level) + " try " + std::to_string(levelTry.attempt) + ": " +
         ResultWords(levelTry.result) + " " + seconds + " s, " + Counted(levelTry.shots, "shot", "shots") + ", " +
         Counted(levelTry.hits, "hit", "hits") + ", accuracy " + std::to_string(accuracy) + "%, " +
         Counted(std::max(levelTry.livesLeft, 0), "life", "lives") + " left";
}

}  // namespace app
