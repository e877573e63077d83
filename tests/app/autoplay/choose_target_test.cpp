/*
 * Feeds ChooseTarget small lists of enemies and barrels and checks which one it picks. The rows
 * cover an empty list, plain distance, and the cases where a barrel wins or loses against an
 * enemy.
 */
#include "app/autoplay/screen_targets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Seen {
  const char* name;
  float distance;
  bool barrel;
  int enemiesInBlast;
};

struct Case {
  const char* what;
  std::vector<Seen> seen;
  const char* chosen;  // null: nothing
};

// The nearest threat first; a barrel when enemies stand in its blast and it is about as near; never a barrel
// alone.
TEST(ChooseTargetTest, TheNearestEnemyUnlessABarrelAsNearHasEnemiesInItsBlast) {
  // Distances near the limit are built from the constant, so the rows still test the edge if its
  // value changes. A barrel at exactly 15 + lead still counts as near enough.
  const float lead = app::kBarrelLead;
  const Case cases[] = {
      {"nothing seen", {}, nullptr},
      {"the nearest enemy", {{"far", 25, false, 0}, {"near", 12, false, 0}, {"middle", 18, false, 0}}, "near"},
      {"a barrel with no enemy beside it", {{"barrel", 5, true, 0}}, nullptr},
      {"a barrel with no enemy beside it is passed", {{"barrel", 5, true, 0}, {"enemy", 20, false, 0}}, "enemy"},
      {"a barrel nearer than the nearest enemy", {{"enemy", 15, false, 0}, {"barrel", 10, true, 1}}, "barrel"},
      {"a barrel just within the lead", {{"enemy", 15, false, 0}, {"barrel", 15 + lead, true, 2}}, "barrel"},
      {"a barrel beyond the lead belongs to a later fight",
       {{"enemy", 15, false, 0}, {"barrel", 15 + lead + 0.5f, true, 3}},
       "enemy"},
      {"the barrel with most enemies", {{"one", 10, true, 1}, {"two", 12, true, 2}, {"enemy", 11, false, 0}}, "two"},
      {"a barrel with enemies and no other enemy seen", {{"barrel", 30, true, 2}}, "barrel"},
  };
  for (const Case& c : cases) {
    std::vector<app::ScreenTarget> seen;
    for (const Seen& s : c.seen) {
      app::ScreenTarget target;
      target.distance = s.distance;
      target.barrel = s.barrel;
      target.enemiesInBlast = s.enemiesInBlast;
      seen.push_back(target);
    }
    // The result points into the vector, so the list must be complete before the call and
    // unchanged after it. Comparing addresses turns the pointer back into the row's name, and a
    // null pointer leaves "nothing".
    const app::ScreenTarget* chosen = app::ChooseTarget(seen);
    std::string name = "nothing";
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (chosen == &seen[i]) name = c.seen[i].name;
    }
    EXPECT_EQ(name, c.chosen ? c.chosen : "nothing") << c.what;
  }
}

}  // namespace
