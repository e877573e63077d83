/*
 * Counts tries across pairs of calls: Begin when a level shows, End with its result, whose win
 * flag the next Begin reads.
 */
#include "app/autoplay/run_course.h"

namespace app {

int RunCourse::Begin(int level) {
  attempt_ = level == level_ && !lastWon_ ? attempt_ + 1 : 1;
  level_ = level;
  return attempt_;
}

bool RunCourse::End(LevelTry::Result result, int lastLevel) {
  lastWon_ = result == LevelTry::Result::Won;
  switch (result) {
    case LevelTry::Result::Won:
      over_ = level_ >= lastLevel;
      break;
    case LevelTry::Result::Lost:
      // Both flags stay false until the last try allowed is lost.
      over_ = levelLost_ = attempt_ >= kTriesPerLevel;
      break;
    case LevelTry::Result::TimedOut:
      over_ = levelLost_ = true;
      break;
  }
  return over_;
}

}  // namespace app
