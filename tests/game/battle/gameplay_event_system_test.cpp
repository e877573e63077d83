/*
 * Checks when goals made of required kills and headshots fire, in which order they are announced,
 * and what their counters hold afterwards. A test adds goals, subscribes a log to them and then
 * changes the round's enemy and headshot counts. Those writes alone drive the goals, and the log
 * mixes the tests' own actions with the events they cause, so it shows exactly which action fired
 * which goal.
 */
#include "game/battle/gameplay_event_system.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/battle_settings.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Goals counted from a round whose kills and headshots the tests raise as a shot does: a head shot counts the
// headshot before the kill.
class GameplayEventSystemTest : public testing_support::QuietEngineTest {
 protected:
  void SetUp() override {
    battle = Engine().CreateObject("Round").AddComponent<BattleSettings>();
    // The round is disabled so that its own frame updates stay out of the test; writes to its
    // counters still raise their events. Ten enemies leave room for every kill made here.
    battle->SetEnabled(false);
    battle->SetEnemies(10);
  }

  GameplayEventSystem& AddSystem(const std::vector<std::pair<int, int>>& goals) {
    // The scope lasts until the function returns, so the whole goal list is filled in while it is
    // still open.
    engine::Engine::ConstructionScope scope(Engine());
    system = Engine().CreateObject("Goals").AddComponent<GameplayEventSystem>();
    for (const auto& [kills, headshots] : goals) {
      GameplayEventSystem::Events& goal = system->EventList.emplace_back();
      goal.NumberOfRequiredKills = kills;
      goal.RequiredHeadshots = headshots;
    }
    return *system;
  }

  void Listen() {
    // The subscriptions attach to the goals already in the list, so AddSystem has to come first.
    system->GoalReached.Subscribe([this](int goal) { log.push_back("goal " + std::to_string(goal)); });
    for (std::size_t i = 0; i < system->EventList.size(); ++i) {
      // The index is captured by value because the handler runs long after the loop has ended.
      system->EventList[i].RequiredConditionForTriggeringThisEventHasBeenReached.Subscribe(
          [this, i] { log.push_back("reached " + std::to_string(i)); });
    }
  }

  void BodyKill() {
    log.push_back("kill");
    battle->SetEnemies(battle->Enemies() - 1);
  }
  void HeadKill() {
    log.push_back("head");
    battle->SetHeadshots(battle->Headshots() + 1);
    BodyKill();
  }

  BattleSettings* battle = nullptr;
  GameplayEventSystem* system = nullptr;
  std::vector<std::string> log;
};

TEST_F(GameplayEventSystemTest, AGoalOfKillsAndAHeadshotFiresOnceOnTheKillThatCompletesIt) {
  // Two body kills take the required kills from 3 to 1. The head shot then brings the headshots to
  // 0 with one kill still open, and its kill completes the goal. The later body and head kills
  // bring the counters to -2 and -1 without a second event.
  AddSystem({{3, 1}});
  Listen();
  BodyKill();
  BodyKill();
  HeadKill();
  BodyKill();
  HeadKill();
  // The observers' announcement comes just before the goal's own event.
  EXPECT_THAT(log, ElementsAre("kill", "kill", "head", "kill", "goal 0", "reached 0", "kill", "head", "kill"));
  const GameplayEventSystem::Events& goal = system->EventList[0];
  EXPECT_FALSE(goal.IsActive);
  EXPECT_EQ(goal.NumberOfRequiredKills, -2) << "keeps counting below zero";
  EXPECT_EQ(goal.RequiredHeadshots, -1);
}

TEST_F(GameplayEventSystemTest, AnEmptyGoalWaitsForTheFirstKillOrHeadshot) {
  AddSystem({{0, 0}, {0, 0}});
  Listen();
  // Both goals need nothing, yet passing frames do not fire them: goals are checked when a count
  // changes.
  Step(5);
  EXPECT_THAT(log, IsEmpty()) << "nothing fires before the round counts anything";
  // One headshot is enough for both goals, and they fire in list order, each with its announcement
  // before its own event.
  battle->SetHeadshots(1);
  EXPECT_THAT(log, ElementsAre("goal 0", "reached 0", "goal 1", "reached 1"));
  BodyKill();
  EXPECT_THAT(log, ElementsAre("goal 0", "reached 0", "goal 1", "reached 1", "kill"));
}

TEST_F(GameplayEventSystemTest, GoalsCountIndependentlyAndAnnounceTheirOwnIndex) {
  // The second goal needs only one kill and so fires first, which shows that the announced number
  // is the position in the list and not the order of completion.
  AddSystem({{2, 0}, {1, 0}});
  Listen();
  BodyKill();
  BodyKill();
  EXPECT_THAT(log, ElementsAre("kill", "goal 1", "reached 1", "kill", "goal 0", "reached 0"));
}

}  // namespace
}  // namespace game
