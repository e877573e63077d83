#pragma once

#include "app/autoplay/level_try.h"

namespace app {

// The course of an autoplay run over its levels: which try of its level each level shown is, and when the run is
// over. A defeat is tried again, up to kTriesPerLevel tries; the run ends with the last level won, or with a level
// lost in all its tries or a try out of time.
class RunCourse {
 public:
  static constexpr int kTriesPerLevel = 3;

  // A level (by number) has been shown: the try it is, 1 for a level not shown before or shown again after a win.
  int Begin(int level);
  // The try of the level shown ended; `lastLevel` is the run's last level. True when the run is over.
  bool End(LevelTry::Result result, int lastLevel);

  bool Over() const { return over_; }
  // 0 when the run is over with the last level won, else 1.
  int ExitCode() const { return over_ && !levelLost_ ? 0 : 1; }

 private:
  int level_ = 0;
  int attempt_ = 0;
  bool lastWon_ = true;
  bool over_ = false;
  bool levelLost_ = false;
};

}  // namespace app
