/*
 * Replays made-up level results through a RunCourse and checks the try numbers, whether the run is
 * over and the exit code. For each level shown, Begin gives the try and End reports the result
 * together with the last level.
 */
#include "app/autoplay/run_course.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Result = app::LevelTry::Result;

struct Shown {
  int level;
  Result result;
};

struct Case {
  const char* what;
  int lastLevel;
  std::vector<Shown> shown;
  std::vector<int> tries;  // the try each level shown is
  bool over;
  int exitCode;
};

TEST(RunCourseTest, DefeatsAreTriedAgainThreeTimesAtMostAndOnlyALevelLostForGoodFailsTheRun) {
  // A timeout ends the run at once, while a defeat does so only at the third try. A win resets the
  // count, so level 5 shown again is at try 1.
  const Case cases[] = {
      {"every level won", 3, {{1, Result::Won}, {2, Result::Won}, {3, Result::Won}}, {1, 1, 1}, true, 0},
      {"won at the second try", 2, {{1, Result::Lost}, {1, Result::Won}, {2, Result::Won}}, {1, 2, 1}, true, 0},
      {"won at the third try",
       1,
       {{1, Result::Lost}, {1, Result::Lost}, {1, Result::Won}},
       {1, 2, 3},
       true,
       0},
      {"lost three times", 5, {{4, Result::Lost}, {4, Result::Lost}, {4, Result::Lost}}, {1, 2, 3}, true, 1},
      {"out of time", 5, {{4, Result::TimedOut}}, {1}, true, 1},
      {"each level has its own tries",
       3,
       {{1, Result::Lost}, {1, Result::Lost}, {1, Result::Won}, {2, Result::Lost}, {2, Result::Won}},
       {1, 2, 3, 1, 2},
       false,
       1},
      {"a level shown again after a win starts at its first try", 9, {{5, Result::Won}, {5, Result::Lost}}, {1, 1}, false, 1},
      {"not over before the last level", 3, {{1, Result::Won}}, {1}, false, 1},
  };
  for (const Case& c : cases) {
    app::RunCourse course;
    std::vector<int> tries;
    for (const Shown& shown : c.shown) {
      // Begin is called only while the run is not over, so a row whose course ends too early stops
      // here.
      ASSERT_FALSE(course.Over()) << c.what;
      tries.push_back(course.Begin(shown.level));
      course.End(shown.result, c.lastLevel);
    }
    EXPECT_EQ(tries, c.tries) << c.what;
    EXPECT_EQ(course.Over(), c.over) << c.what;
    // The exit code is already 1 while the run is unfinished, and becomes 0 only once the last
    // level is won.
    EXPECT_EQ(course.ExitCode(), c.exitCode) << c.what;
  }
}

}  // namespace
