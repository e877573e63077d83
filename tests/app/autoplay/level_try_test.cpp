#include "app/autoplay/level_try.h"

#include <gtest/gtest.h>

namespace {

using Result = app::LevelTry::Result;

TEST(LevelTryTest, OneLineSaysLevelTryResultTimeShotsHitsAccuracyAndLives) {
  struct Case {
    app::LevelTry levelTry;
    const char* line;
  };
  const Case cases[] = {
      {{3, 1, Result::Won, 48.24, 11, 9, 2}, "level 3 try 1: won in 48.2 s, 11 shots, 9 hits, accuracy 82%, 2 lives left"},
      {{20, 3, Result::Lost, 101.96, 1, 1, 0}, "level 20 try 3: lost in 102.0 s, 1 shot, 1 hit, accuracy 100%, 0 lives left"},
      // A missile in flight hit after the defeat: the character's count is -1, and none are left.
      {{6, 1, Result::Lost, 44.1, 7, 7, -1}, "level 6 try 1: lost in 44.1 s, 7 shots, 7 hits, accuracy 100%, 0 lives left"},
      {{1, 2, Result::TimedOut, 600.0, 0, 0, 1}, "level 1 try 2: not over after 600.0 s, 0 shots, 0 hits, accuracy 0%, 1 life left"},
      // Whole percent, halves rounded up: 1 of 8 is 12.5%.
      {{2, 1, Result::Won, 9.0, 8, 1, 3}, "level 2 try 1: won in 9.0 s, 8 shots, 1 hit, accuracy 13%, 3 lives left"},
      {{2, 1, Result::Won, 9.0, 3, 2, 3}, "level 2 try 1: won in 9.0 s, 3 shots, 2 hits, accuracy 67%, 3 lives left"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::DescribeLevelTry(c.levelTry), c.line);
}

}  // namespace
